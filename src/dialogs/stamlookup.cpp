/*
 * Builds a lookup box for a field of a maintenance window and keeps the window's lookups in step
 * with it. Leaving the box, choosing another entry and clearing the field with Delete all end in
 * refreshlookupbox on the window.
 */
#include "dialogs/stamlookup.h"

#include "dialogs/onderhoudstam.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/datasource.h"

#include <QKeyEvent>

namespace
{
// Clears the field on Delete while the window is in NieuwModus or WijzigModus, and swallows the
// key; otherwise the box receives it as usual. The box owns this filter, but venster_ is a plain
// pointer, so the window must outlive the box.
class LeegMetDelete : public QObject
{
public:
    LeegMetDelete(rix::ui::DBLookupComboBox* box, TOnderhoudStamForm* venster, QString veld)
        : QObject(box), venster_(venster), veld_(std::move(veld))
    {
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete &&
            (venster_->NieuwModus || venster_->WijzigModus)) {
            rix::ui::guarded(o, [this] {
                venster_->Tabel->FieldByName(veld_)->Clear();
                venster_->refreshlookupbox();
            });
            return true;
        }
        return false;
    }

private:
    TOnderhoudStamForm* venster_;
    QString veld_;
};
} // namespace

rix::ui::DBLookupComboBox* rix::dialogs::MaakStamLookup(TOnderhoudStamForm* venster, QWidget* panel,
                                                        const QString& naam, const QString& veld,
                                                        rix::db::DataSet* lijst,
                                                        const QString& sleutel,
                                                        const QString& omschrijving)
{
    auto* c = new rix::ui::DBLookupComboBox(panel);
    c->setObjectName(naam);
    c->setDataSource(venster->TabelDS);
    c->setDataField(veld);
    c->setListSource(lijst);
    c->setKeyField(sleutel);
    c->setListField(sleutel + QLatin1Char(';') + omschrijving);
    c->setDropDownWidth(200);
    c->installEventFilter(new LeegMetDelete(c, venster, veld));
    rix::ui::onExit(c, [venster] { venster->refreshlookupbox(); });
    // Connected after the box is set up, so index changes during setup do not trigger a refresh.
    QObject::connect(c, &QComboBox::currentIndexChanged, venster, [venster] {
        rix::ui::guarded(venster, [venster] { venster->refreshlookupbox(); });
    });
    return c;
}
