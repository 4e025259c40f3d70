/*
 * Shows journal periods as checkable lines and gives the checked ones back as Journaalperiode
 * values. vul stores the fields of a period as item data beside the visible text; aangevinkt and
 * vink read that data, so the wording of a line can change freely.
 */
#include "processing/dagboeklijst.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

namespace rix::processing
{

namespace
{
constexpr int PeriodeRol = Qt::UserRole + 1;
}

DagboekLijst::DagboekLijst(const QString& titel, QWidget* parent) : QGroupBox(titel, parent)
{
    auto* grid = new QGridLayout(this);
    const char* koppen[] = {"Dagboekkode", "Boekjaar", "Periode", "Dagboektype", "Sel."};
    int kolom = 0;
    for (const char* kop : koppen) {
        auto* l = new QLabel(QString::fromUtf8(kop), this);
        l->setObjectName(QStringLiteral("Label") + QString::number(kolom + 1));
        grid->addWidget(l, 0, kolom++);
    }
    lijst_ = new QListWidget(this);
    lijst_->setObjectName(QStringLiteral("CheckListBox1"));
    lijst_->setToolTip(QStringLiteral(
        "U kunt met de aanvinkhokjes de dagboeken selecteren die u wilt verwerken."));
    // fixed pitch keeps the blank-separated columns under their labels
    lijst_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // kolom has counted up to 5 by now, so the list spans the width of all the labels.
    grid->addWidget(lijst_, 1, 0, 1, kolom);
}

void DagboekLijst::vul(const QList<Journaalperiode>& perioden)
{
    lijst_->clear();
    for (const Journaalperiode& p : perioden) {
        // Passing lijst_ as parent appends the item to the list, which then owns it.
        auto* item = new QListWidgetItem(p.regeltekst(), lijst_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Needed even for an unchecked line: Qt draws no check box until a check state has been
        // set.
        item->setCheckState(Qt::Unchecked);
        // The order kode, year, period, type is what aangevinkt and vink index as v[0] to v[3].
        item->setData(PeriodeRol,
                      QVariantList{p.dagboekkode, p.boekjaar, p.periode, p.dagboektype});
    }
}

QList<Journaalperiode> DagboekLijst::aangevinkt() const
{
    QList<Journaalperiode> out;
    for (int i = 0; i < lijst_->count(); ++i) {
        const QListWidgetItem* item = lijst_->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const QVariantList v = item->data(PeriodeRol).toList();
        out.append({v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toString()});
    }
    return out;
}

bool DagboekLijst::vink(int dagboekkode, int boekjaar, int periode, bool aan)
{
    for (int i = 0; i < lijst_->count(); ++i) {
        QListWidgetItem* item = lijst_->item(i);
        const QVariantList v = item->data(PeriodeRol).toList();
        // The type is not compared; the first line with these three numbers is taken, and no match
        // returns false.
        if (v[0].toInt() == dagboekkode && v[1].toInt() == boekjaar && v[2].toInt() == periode) {
            item->setCheckState(aan ? Qt::Checked : Qt::Unchecked);
            return true;
        }
    }
    return false;
}

} // namespace rix::processing
