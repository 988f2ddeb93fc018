// The main window: machine and method tabs, the input and result fields, the
// one-line input, the stepping buttons, the batch button and the menu. Every
// calculation and every batch run is handed to the layers below; the window
// only moves texts and states.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

#include "batch/batch_command.h"
#include "engine/catalogue.h"

namespace Ui {
class TFormMain;
}

namespace kinecalc {

class EditFields;
class Machine;
class MachineRegistry;
class TFormAbout;
class TFormMessage;
class WholeTextToolTip;

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // The window that LogMessage writes to; it is created after this one.
    void SetMessageWindow(TFormMessage* window);
    // The dialogs of the batch command; the tests put scripted answers here.
    void SetBatchUi(std::unique_ptr<BatchUi> batchUi);

    Ui::TFormMain* Controls() const { return ui.get(); }
    const QStringList& MachineNames() const { return FMachineNames; }
    // The About window while its command shows it, otherwise null.
    TFormAbout* FormAbout() const { return FormAbout_; }
    // Narrows the window to a screen area narrower than its page, the page
    // then scrolling sideways inside it; on a wide enough one it does nothing.
    void FitScreenWidth(const QRect& available);

    void FormCreate();
    void TabControlMachineChange();
    void TabControlMethodsChange();
    void BitBtnRunClick();
    void CheckBoxStrClick();
    void CheckBoxMesFormClick();
    void N1Click();
    void N2Click();
    void N5Click();
    void EstrChange();
    void BitBtnStrClick();
    void BitBtnSQRTClick();
    void BitBtnFileClick();
    // "Проверка программы": the whole program against the machine, in a window.
    void ButtonProgramCheckClick();
    void ButtonCompareClick();
    // Button1 .. Button6: slot 0..2 of the angle fields, sign +1 or -1.
    void StepButtonClick(int slot, int sign);

    void Solve(int machineIndex, int methodIndex);
    void LogMessage(const std::string& text);
    // A batch command's message, in the language of the moment.
    void LogBatchMessage(const BatchMessage& message);
    // The batch command for a file given from outside (dropped on the window).
    void RunBatchForFile(const std::string& path);
    // The program check for a file given from outside (dropped with a modifier).
    void RunProgramCheckForFile(const std::string& path);

    // Own machines: one tab each after the built-in rows, read from folder
    // (empty: the user's configuration folder). Findings go to the messages.
    void SetMachineFolder(const std::filesystem::path& folder);
    void ReloadMachines();
    void OpenMachineFolder();
    // The machine of the current tab.
    const Machine& CurrentMachine() const;
    std::shared_ptr<const Machine> CurrentMachineShared() const;

protected:
    // A language chosen in the menu: every text again, in that language.
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void SetUpFonts();
    void FitTextsToFonts();
    void LoadPictures();
    void LoadMachinePictures();
    void ConnectHandlers();
    void ConnectKeyboard();
    void AddProgramCheckCommand();
    void TranslateProgramCheckCommand();
    void AddLanguageMenu();
    void TranslateLanguageMenu();
    void TranslateOwnMachineCommands();
    void Retranslate();
    QString FileButtonText() const;
    int MachineIndex() const;
    int MethodIndex() const;
    void AddOwnMachineTabs();
    // The machine's stored picture, or the sketch of a described machine at
    // the angles the fields show.
    void ShowMachinePicture();

    std::unique_ptr<Ui::TFormMain> ui;
    QString FBaseCaption;
    QStringList FMachineNames;
    std::array<QPixmap, MachineCount> ImageListMachine;
    std::array<QPixmap, 2> ImageListButton;
    std::unique_ptr<EditFields> fields_;
    std::unique_ptr<BatchUi> batchUi_;
    WholeTextToolTip* wholeTextToolTip_ = nullptr;
    QPointer<TFormMessage> messageWindow_;
    TFormAbout* FormAbout_ = nullptr;
    std::filesystem::path machineFolder_;
    std::unique_ptr<MachineRegistry> machines_;
    std::vector<std::string> waitingMessages_;
};

}  // namespace kinecalc
