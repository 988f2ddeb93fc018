// A field holder that checks every text a calculation writes into it and
// keeps the first text written into each field.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "calculator/fields.h"
#include "fuzz/fuzz_check.h"

namespace kinecalc::fuzz {

class CheckedFields : public FieldHolder {
public:
    void SetText(Field field, const std::string& text) override {
        const int index = static_cast<int>(field);
        RequireFinite(text, std::string("field ") + FieldName(field));
        // Angles with five decimals, vector components with eight; a field
        // of the C axis (of any axis, when allowed) may say that any angle
        // reaches the vector; a described machine's second solution is empty
        // where it has none.
        const bool vectorField = field == Field::E4 || field == Field::E5 || field == Field::E6;
        const bool anyAngle =
            text == "любое" && !vectorField && (anyAngleAnywhere_ || field == Field::E3 || field == Field::E33);
        const bool auxField = field == Field::E11 || field == Field::E22 || field == Field::E33;
        const bool noSolution = text.empty() && auxField && anyAngleAnywhere_;
        Require(anyAngle || noSolution || IsFixedText(text, vectorField ? 8 : 5),
                std::string("field ") + FieldName(field) + " gets " + Shown(text));
        if (!firstWritten_[index]) firstWritten_[index] = text;
        FieldHolder::SetText(field, text);
    }

    void AllowAnyAngle() { anyAngleAnywhere_ = true; }

    const std::optional<std::string>& FirstWritten(Field field) const {
        return firstWritten_[static_cast<int>(field)];
    }

private:
    std::array<std::optional<std::string>, FieldCount> firstWritten_;
    bool anyAngleAnywhere_ = false;
};

}  // namespace kinecalc::fuzz
