#pragma once

#include <array>

#include "calculator/fields.h"

class QLineEdit;

namespace kinecalc {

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

private:
    std::array<QLineEdit*, FieldCount> edits_;
};

}  // namespace kinecalc
