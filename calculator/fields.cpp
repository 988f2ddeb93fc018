/*
 * Holds the nine field texts and the auxiliary visibility in memory for the Fields interface. It
 * also maps each Field to its name by enum order.
 */
#include "calculator/fields.h"

namespace kinecalc {

FieldHolder::FieldHolder()
    : texts_{"0.0000", "0.0000", "0.0000", "0.0000000", "0.0000000", "1.0000000", "", "", ""} {}

// The enum value is the array index, so texts_ must follow the enum order.
std::string FieldHolder::Text(Field field) const { return texts_[static_cast<int>(field)]; }
void FieldHolder::SetText(Field field, const std::string& text) { texts_[static_cast<int>(field)] = text; }
bool FieldHolder::AuxVisible() const { return auxVisible_; }
void FieldHolder::SetAuxVisible(bool visible) { auxVisible_ = visible; }

const char* FieldName(Field field) {
    // The order of the names matches the Field enum.
    static const char* const names[FieldCount] = {"E1", "E2", "E3", "E4", "E5", "E6", "E11", "E22", "E33"};
    return names[static_cast<int>(field)];
}

}  // namespace kinecalc
