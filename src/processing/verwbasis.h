#pragma once
// The frame of the processing forms: the list of journal periods that wait, "&Verwerken"
// and "&Afsluiten", the backup offer, and the run with the hourglass and disabled buttons.
// A journal kind supplies its PeriodeVerwerking.
#include "platform/ui/form.h"
#include "processing/verwbasis_regels.h"

#include <functional>

class QPushButton;

namespace rix::processing
{
class DagboekLijst;
}

class TVerwerkenBasisForm : public rix::ui::Form
{
    Q_OBJECT
public:
    rix::processing::DagboekLijst* GroupBox1;
    QPushButton* VerwerkenSpeedButton;
    QPushButton* AfsluitenSpeedButton;

    void FormCreate();
    void nogteverwerken();
    void VerwerkenSpeedButtonClick();
    void AfsluitenSpeedButtonClick();

    // What "&Ja" on the backup question does: the backup registered through
    // RegistreerBackupMaken, else the company database copied into the backup folder; on a
    // server a message that the server's own tools make the backup.
    static std::function<void(QWidget* owner)>& BackupMaken();

protected:
    TVerwerkenBasisForm(const QString& caption, int helpContext,
                        rix::processing::JournaalTabellen tabellen, QString dagboekSoort,
                        QWidget* parent);
    virtual std::unique_ptr<rix::processing::PeriodeVerwerking>
    maakVerwerking(rix::db::Database& db) = 0;
    // Checked before the run starts; false ends the click (the form has said why).
    virtual bool magVerwerken() { return true; }
    rix::db::Database& database() const;

private:
    rix::processing::Vragen vragen();
    rix::processing::JournaalTabellen tabellen_;
    QString dagboekSoort_;
};
