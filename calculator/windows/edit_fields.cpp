/*
 * Adapts the main window's line edits to the Fields interface that a calculation uses, and adds
 * helpers for text wider than its field. EditFields maps each Field to one QLineEdit by the enum's
 * position. It translates the free-angle marker both ways, so a calculation always sees
 * kFreeAngleText. WholeTextToolTip is an event filter that answers tooltip events with the full
 * text.
 */
#include "calculator/windows/edit_fields.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolTip>

#include "calculator/report_sink.h"
#include "calculator/windows/language.h"
#include "messages/calculator_texts.h"

namespace kinecalc {

namespace {
// The blank the line edit keeps on either side of its text.
constexpr int kLineEditTextMargin = 2;

bool TextIsWiderThanField(const QLineEdit* edit) {
    const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
    const QMargins margins = edit->textMargins();
    // Room for text is the width less both frames, both fixed margins and the edit's own text
    // margins. For example, width 100 with frame 2 and no extra margins leaves 100 - 4 - 4 = 92
    // pixels.
    const int room = edit->width() - 2 * frame - 2 * kLineEditTextMargin - margins.left() - margins.right();
    return edit->fontMetrics().horizontalAdvance(edit->text()) > room;
}
}  // namespace

void ShowFromStart(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    edit->setCursorPosition(0);
}

void WholeTextToolTip::Watch(QLineEdit* edit) { edit->installEventFilter(this); }

bool WholeTextToolTip::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // Any other event, or text that fits, goes on to normal tooltip handling. Returning true below
    // stops the hint from showing alone.
    if (edit == nullptr || event->type() != QEvent::ToolTip || !TextIsWiderThanField(edit))
        return QObject::eventFilter(watched, event);
    const QString hint = edit->toolTip();
    const QString text = hint.isEmpty() ? edit->text() : hint + QLatin1Char('\n') + edit->text();
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, edit);
    return true;
}

EditFields::EditFields(const std::array<QLineEdit*, FieldCount>& edits) : edits_(edits) {}

// The free-angle marker is shown in the window's language and reads back as
// the calculator wrote it, whichever language it was shown in.
std::string EditFields::Text(Field field) const {
    const std::string text = edits_[static_cast<int>(field)]->text().toStdString();
    for (const Language language : {Language::Russian, Language::English})
        if (text == FieldText(language, kFreeAngleText)) return kFreeAngleText;
    return text;
}

void EditFields::SetText(Field field, const std::string& text) {
    ShowFromStart(edits_[static_cast<int>(field)], QString::fromStdString(FieldText(CurrentLanguage(), text)));
}

// Only fields whose text reads back as the marker are rewritten, so typed numbers stay as they
// are.
void EditFields::Retranslate() {
    for (int field = 0; field < FieldCount; ++field)
        if (Text(static_cast<Field>(field)) == kFreeAngleText) SetText(static_cast<Field>(field), kFreeAngleText);
}

bool EditFields::AuxVisible() const { return !edits_[static_cast<int>(Field::E11)]->isHidden(); }

void EditFields::SetAuxVisible(bool visible) {
    for (Field field : {Field::E11, Field::E22, Field::E33}) edits_[static_cast<int>(field)]->setVisible(visible);
}

}  // namespace kinecalc
