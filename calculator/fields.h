// The nine field texts a calculation reads and writes, and the visibility of
// the auxiliary angle fields. Solve and the one-line input work on this
// interface only; the main window adapts its edit fields to it, the command
// line and the tests use the in-memory FieldHolder.
#pragma once

#include <array>
#include <string>

namespace kinecalc {

enum class Field { E1, E2, E3, E4, E5, E6, E11, E22, E33 };
inline constexpr int FieldCount = 9;

class Fields {
public:
    virtual ~Fields() = default;
    virtual std::string Text(Field field) const = 0;
    virtual void SetText(Field field, const std::string& text) = 0;  // UTF-8
    virtual bool AuxVisible() const = 0;                             // E11, E22, E33
    virtual void SetAuxVisible(bool visible) = 0;
};

// Plain holder; starts as the window does after start-up: angles "0.0000",
// vector "0.0000000", "0.0000000", "1.0000000", auxiliary fields empty and shown.
class FieldHolder : public Fields {
public:
    FieldHolder();
    std::string Text(Field field) const override;
    void SetText(Field field, const std::string& text) override;
    bool AuxVisible() const override;
    void SetAuxVisible(bool visible) override;

private:
    std::array<std::string, FieldCount> texts_;
    bool auxVisible_ = true;
};

const char* FieldName(Field field);  // "E1" .. "E33"

}  // namespace kinecalc
