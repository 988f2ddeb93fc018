// The About window: a picture with two credit texts over it, closed by a click
// on the picture. Built for one showing and destroyed after it.
#pragma once

#include <memory>

#include <QDialog>

namespace Ui {
class TFormAbout;
}

namespace kinecalc {

class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget* parent = nullptr);
    ~TFormAbout() override;

    void Image1Click();
    bool HasPicture() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TFormAbout> ui;
};

}  // namespace kinecalc
