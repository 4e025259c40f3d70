#pragma once
// The company dialog: choose the company to work in. It ends only through "&Selecteren"
// or by ending the program.
#include "platform/ui/form.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TSelectBedrijfForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TSelectBedrijfForm(QWidget* parent = nullptr);
    ~TSelectBedrijfForm() override;

    void FormCreate();
    void FormActivate();
    void BedrijfsnummerEditChange();
    void SpinButtonUpClick();
    void SpinButtonDownClick();
    void SelecterenBitBtnClick();
    void BedrijfsgegevensBitBtnClick();
    void AfsluitenBitBtnClick();
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    bool FormCloseQuery() override;

    QString BasisDirectory;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* BedrijfsnummerEdit = nullptr;
    QToolButton* SpinButtonUp = nullptr;
    QToolButton* SpinButtonDown = nullptr;
    QLineEdit* BedrijfsnaamEdit = nullptr;
    QLineEdit* PlaatsEdit = nullptr;
    QPushButton* SelecterenBitBtn = nullptr;
    QPushButton* BedrijfsgegevensBitBtn = nullptr;
    QPushButton* AfsluitenBitBtn = nullptr;

    // "&Afsluiten RIX" ends the program through the main window; start-up sets this.
    static std::function<void()> ProgrammaAfsluiten;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void spin(int delta);
    bool selected_ = false;
};

extern TSelectBedrijfForm* SelectBedrijfForm;
