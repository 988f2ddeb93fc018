#pragma once

#include <array>

#include "calculator/fields.h"

#include <QObject>

class QLineEdit;
class QString;

namespace kinecalc {

// Sets a field's text as the program writes it: the field shows the start of
// the text, so that a sign or the leading digits are never scrolled out of
// sight when the text is wider than the field.
void ShowFromStart(QLineEdit* edit, const QString& text);

// Shows the whole text of a field in its tooltip, below the field's own hint,
// whenever the text is wider than the field. Installed on the fields it
// watches, owned by the window.
class WholeTextToolTip : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void Watch(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The nine edit fields of the main window as the Fields a calculation works
// on. Setting a text shows it at once; the visibility is that of E11, E22, E33.
class EditFields : public Fields {
public:
    // In the order of Field: E1 .. E6, E11, E22, E33.
    explicit EditFields(const std::array<QLineEdit*, FieldCount>& edits);

    std::string Text(Field field) const override;
    void SetText(Field field, const std::string& text) override;
    bool AuxVisible() const override;
    void SetAuxVisible(bool visible) override;
    // Shows a free angle's marker in the language of the moment.
    void Retranslate();

private:
    std::array<QLineEdit*, FieldCount> edits_;
};

}  // namespace kinecalc
