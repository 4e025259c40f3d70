#pragma once
// "Bedrijfsgegevens": the company-details text printed on the reminders, one plain text file
// per company in the program's folder.
#include "platform/ui/form.h"

class QPlainTextEdit;
class QAction;

class TBedrijfsgegevensmemoForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TBedrijfsgegevensmemoForm(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QAction* Opslaan1;
    QAction* Annuleren1;
    QAction* Afsluiten1;

    void Opslaan1Click();

    // "Bdrvmem" + the company number + ".txt" in the program's folder.
    static QString Bestand(int bedrijfsNummer);
    // The file's text; empty when there is none.
    static QString Lees(int bedrijfsNummer);
};

extern TBedrijfsgegevensmemoForm* BedrijfsgegevensmemoForm;
