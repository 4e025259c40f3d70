/*
 * Builds a form row from a field definition and remembers its widgets by field name for later
 * lookups. VoegToe creates the edit, an optional search button and an optional description label,
 * and files them in the hashes. VerversOmschrijvingen later walks the labels and looks up their
 * texts with the table and field names that VoegToe left on them. The hashes hold plain pointers
 * to widgets owned by their Qt parents, so they are valid only while the page exists.
 */
#include "dialogs/veldlijst.h"

#include "data/opzoeken.h"
#include "platform/db/dataset.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace rix::dialogs
{

VeldLijst::VeldLijst(std::function<void(const QString&)> zoeken) : zoeken_(std::move(zoeken)) {}

rix::ui::DBEdit* VeldLijst::VoegToe(QWidget* pagina, QFormLayout* layout, const VeldDef& def,
                                    rix::ui::DataSource* bron)
{
    using namespace veld;
    const QString naam = QString::fromUtf8(def.veld);
    // Only the object names lose the hyphen: "Kode-1" gives "Kode1DBEdit", while data binding and
    // hash keys keep "Kode-1".
    const QString basis = QString(naam).remove(QLatin1Char('-'));
    auto* edit = new rix::ui::DBEdit(pagina);
    edit->setObjectName(basis + QStringLiteral("DBEdit"));
    edit->setDataSource(bron);
    edit->setDataField(naam);
    if (def.maxLengte)
        edit->setMaxLength(def.maxLengte);
    if (def.vlaggen & Cijfers)
        rix::ui::setKeyFilter(edit, rix::ui::KeyFilter::DigitsAndDot);
    if (def.vlaggen & (Hoofd | JN | MVO))
        edit->setCharCaseUpper(true);
    // A choice field is one letter long whatever maxLengte says, so this follows the general
    // length setting. With both flags set, JN wins.
    if (def.vlaggen & (JN | MVO)) {
        edit->setMaxLength(1);
        keuzeVelden_.insert(edit, def.vlaggen & JN ? QStringLiteral("JN") : QStringLiteral("MVO"));
    }
    if (def.vlaggen & Postkode)
        edit->setEditMask(QStringLiteral("9999 >ll;1;_"));
    velden_.insert(naam, edit);
    QWidget* rij = edit;
    if (def.opzoekTabel || (def.vlaggen & Zoek)) {
        auto* box = new QWidget(pagina);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(edit);
        if (def.vlaggen & Zoek) {
            auto* knop = new QToolButton(box);
            knop->setObjectName(basis + QStringLiteral("ZoekButton"));
            knop->setText(QStringLiteral("..."));
            // A click on the button leaves the keyboard focus where it was.
            knop->setFocusPolicy(Qt::NoFocus);
            // The handler captures this, so the list must stay at its address for as long as the
            // button can be clicked.
            QObject::connect(knop, &QToolButton::clicked, knop, [this, naam, knop] {
                if (zoeken_)
                    rix::ui::guarded(knop, [&] { zoeken_(naam); });
            });
            h->addWidget(knop);
        }
        if (def.opzoekTabel) {
            const QString tabel = QString::fromUtf8(def.opzoekTabel);
            auto* oms = new QLabel(box);
            oms->setObjectName(basis + QStringLiteral("Omschrijving"));
            oms->setMinimumWidth(180);
            oms->setProperty("opzoek", QStringList{tabel, QString::fromUtf8(def.opzoekSleutel),
                                                   QString::fromUtf8(def.opzoekVeld)});
            h->addWidget(oms, 1);
            omschrijvingen_.insert(naam, oms);
            // Membership is decided here, once: LijstTabellen must be filled before the fields are
            // added.
            if (LijstTabellen.contains(tabel))
                lijstVelden_.insert(edit);
        }
        rij = box;
    }
    layout->addRow(QString::fromUtf8(def.label), rij);
    return edit;
}

void VeldLijst::VerversOmschrijvingen(const rix::db::DataSet& bron)
{
    for (auto it = omschrijvingen_.begin(); it != omschrijvingen_.end(); ++it) {
        // The order is that of VoegToe: table, key field, description field.
        const QStringList o = it.value()->property("opzoek").toStringList();
        const rix::db::Field* code = bron.FindField(it.key());
        it.value()->setText(code ? rix::data::Opzoeken(o[0], o[1], code->Value(), o[2]).toString()
                                 : QString());
    }
}

void VeldLijst::WisOmschrijvingen()
{
    for (QLabel* l : omschrijvingen_)
        l->clear();
}

} // namespace rix::dialogs
