#pragma once
// The print selections of the invoicing lists: bounds, "Printer" / "Scherm", "A&fdrukken" and
// "&Afsluiten". A member names its bounds and makes its document; printing goes to the printer
// and bin of "DiversenOverzichtenFakturering". Kept small and to this folder until the shared
// screen frames take it over.
#include "platform/report/document.h"
#include "platform/ui/form.h"

#include <QList>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QFormLayout;

class TAfdrukLijstForm : public rix::ui::Form
{
    Q_OBJECT
public:
    TAfdrukLijstForm(const QString& caption, QWidget* parent);

    QRadioButton* PrinterRadioButton;
    QRadioButton* SchermRadioButton;
    QPushButton* AfdrukkenBitBtn;
    QPushButton* AfsluitenBitBtn;

    void AfdrukkenBitBtnClick();
    // The selected company's name from the register.
    static QString BedrijfsNaam();

protected:
    QLineEdit* Grens(const QString& naam, const QString& label, int lengte,
                     const QString& standaard = {});
    // The document to print; nullptr when the selection is refused (the member said why).
    virtual std::shared_ptr<const rix::report::PageDocument> Maak() = 0;
    // The preview of "Scherm".
    virtual void Toon(std::shared_ptr<const rix::report::PageDocument> doc);
    QFormLayout* GrensLayout;
};
