// The message window: every report line of the program, oldest first, kept
// until the user clears them.
#pragma once

#include <memory>

#include <QMainWindow>

class QPlainTextEdit;

namespace Ui {
class TFormMessage;
}

namespace kinecalc {

class TFormMessage : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMessage(QWidget* parent = nullptr);
    ~TFormMessage() override;

    // Appends one line; showing the window is the caller's decision.
    void AddLine(const QString& line);
    QPlainTextEdit* Memo() const;

    void ToolButton1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool outerSizeSet_ = false;
    std::unique_ptr<Ui::TFormMessage> ui;
};

}  // namespace kinecalc
