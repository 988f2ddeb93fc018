#include "calculator/windows/edit_fields.h"

#include <QLineEdit>

namespace kinecalc {

EditFields::EditFields(const std::array<QLineEdit*, FieldCount>& edits) : edits_(edits) {}

std::string EditFields::Text(Field field) const {
    return edits_[static_cast<int>(field)]->text().toStdString();
}

void EditFields::SetText(Field field, const std::string& text) {
    edits_[static_cast<int>(field)]->setText(QString::fromStdString(text));
}

bool EditFields::AuxVisible() const { return !edits_[static_cast<int>(Field::E11)]->isHidden(); }

void EditFields::SetAuxVisible(bool visible) {
    for (Field field : {Field::E11, Field::E22, Field::E33}) edits_[static_cast<int>(field)]->setVisible(visible);
}

}  // namespace kinecalc
