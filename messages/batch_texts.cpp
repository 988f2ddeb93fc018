/*
 * Turns batch messages into Russian or English text. BatchText switches on the message code and
 * reads the message's path and number as that code needs them. The out-of-memory, open-failure and
 * file-dialog texts are built by functions of their own, so other commands can use them without a
 * BatchMessage.
 */
#include "messages/batch_texts.h"

#include "batch/recoders.h"
#include "batch/text_viewer.h"
#include "program/path_text.h"

namespace kinecalc {

namespace {

const char* IntroLine(Language language, std::int64_t line) {
    switch (line) {
    case 0:
        return Pick(language, " Данная кнопка предназначена для массового перекодирования UP, CLSF - файлов:",
                    " This command recodes NC programs and CLSF files:");
    case 1:
        return Pick(language, "    после перекодировния в папке, содержащей исходный файл:",
                    "    after recoding, the folder holding the source file");
    case 2:
        return Pick(language, "    будет создан файл с добавление расширения .LOG ",
                    "    gets a file of the same name with .LOG appended,");
    default:
        return Pick(language, "    содержащий строки исходного файла - и расчет углов или i,j,k",
                    "    holding the source file's lines and the computed angles or i,j,k");
    }
}

std::string Number(std::int64_t number) { return std::to_string(number); }

}  // namespace

std::string BatchText(Language language, const BatchMessage& message) {
    const std::string& path = message.path;
    switch (message.code) {
    case BatchMessageCode::IntroLine: return IntroLine(language, message.number);
    case BatchMessageCode::NoFileChosen:
        return Pick(language, "Выберите файл для осуществления расчета....", "Choose a file to recode.");
    case BatchMessageCode::SourceMissing:
        // The path is placed between line breaks as it stands, without quotes.
        if (language == Language::Russian) return "Проверьте наличие Файла ->\n " + path + " \n Расчет прерван....";
        return "File not found ->\n " + path + " \n Recoding stopped.";
    case BatchMessageCode::LogExists:
        if (language == Language::Russian)
            return "LOG-Файл :\n " + path + " \n \t УЖЕ СУЩЕСТВУЕТ ! \n     Перезаписать....?  ";
        return "The log file\n " + path + " \n already exists.\n Overwrite it?";
    case BatchMessageCode::Aborted:
        return Pick(language, "Обработка алгоритма прервана.....", "Recoding stopped.");
    case BatchMessageCode::FileError:
        // Here the message's number is the file error code, printed in decimal.
        if (language == Language::Russian)
            return "Ошибка работы с файлом.\n Код ошибки=" + Number(message.number) + " \n Расчет прерван....";
        return "File error.\n Error code=" + Number(message.number) + " \n Recoding stopped.";
    case BatchMessageCode::OutOfMemory: return OutOfMemoryText(language, message.number);
    case BatchMessageCode::Recoded:
        if (language == Language::Russian)
            return "Файл  ->\n " + path + " \n создан ... \n Число просмотренных строк =" + Number(message.number) +
                   " ";
        return "File ->\n " + path + " \n written.\n Lines read = " + Number(message.number);
    // Only the number, cast to int, reaches ViewerFailureLine; the language is not passed on.
    case BatchMessageCode::ViewerFailed: return ViewerFailureLine(static_cast<int>(message.number));
    }
    // Reached only for a code outside the listed ones, and the text is then empty.
    return {};
}

std::string OutOfMemoryText(Language language, std::int64_t failedLine) {
    if (language == Language::Russian)
        return "Недостаточно памяти для строки " + Number(failedLine) + ".\n Код ошибки=" + Number(RecodeOutOfMemory) +
               " \n Расчет прерван....";
    return "Not enough memory for line " + Number(failedLine) + ".\n Error code=" + Number(RecodeOutOfMemory) +
           " \n Stopped.";
}

std::string OpenFailureText(Language language, const std::filesystem::path& path, FileAccess access) {
    // The path goes through PathToUtf8 before it joins the text. The access value picks the
    // reading or writing wording.
    if (language == Language::Russian)
        return "Невозможно открыть файл:\n " + PathToUtf8(path) + " \n на '" +
               (access == FileAccess::Read ? "чтение" : "запись") + "' \n";
    return "Cannot open the file:\n " + PathToUtf8(path) + " \n for " +
           (access == FileAccess::Read ? "reading" : "writing") + " \n";
}

FileDialogSettings FileDialogSettingsFor(Language language, BatchFileKind kind) {
    if (kind == BatchFileKind::Nc) {
        // The filter alternates descriptions and patterns between bars, so "NC programs
        // (*.up)|*.UP" is one pair. Only the first description is translated.
        return {Pick(language, "Выбрать UP", "Choose an NC program"), "UP",
                std::string(Pick(language, "УП files", "NC programs")) +
                    " (*.up)|*.UP|DAT files (*.dat)|*.DAT|MPF files (*.mpf)|*.MPF|"
                    "PTP files (*.ptp)|*.PTP|Text files (*.txt)|*.TXT|All files (*.*)|*.*"};
    }
    // Every kind other than Nc gets the CLSF dialog, with CLS as its default extension.
    return {Pick(language, "Выбрать CLSF", "Choose a CLSF file"), "CLS",
            "CLSF files (*.cls)|*.CLS|All files (*.*)|*.*"};
}

}  // namespace kinecalc
