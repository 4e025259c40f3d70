#pragma once
// "Onderhoud borderel incasso": the invoices waiting in the transfer table, searched by
// invoice number; only the collection code (KodeInk "J" or "N") can be changed. On the
// maintenance frame with the window's own table, without new, delete and search.
#include "dialogs/onderhoudstam.h"

namespace rix::ui
{
class DBText;
} // namespace rix::ui

class TOnderhoudincassoForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudincassoForm(QWidget* parent = nullptr);

    rix::db::Table* DoorbDebTable = nullptr; // the frame's table
    rix::ui::DataSource* DoorbDebDS = nullptr;
    QList<rix::ui::DBText*> Gegevens;   // Debnr, FaktDatum, Naam, Adres, Postkode, ...
    rix::ui::DBEdit* DBEdit9 = nullptr; // KodeInk

    void FormCreate() override;
    void ZoekEditChange() override;
    void ZoekEditExit() override;
    // The search edit follows the row through its scrolling, not through the key.
    void SleutelDBEditChange() override {}
    void InvoegenBitBtnClick() override { beginNew(); }
    void WijzigenBitbtnClick() override;
    void OpslaanBitBtnClick() override;
    void AnnulerenBitBtnClick() override;
    void ModeChanged() override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormKeyPress(QObject* sender, QChar& key) override;

private:
    QString huidigFaktnr() const;
    void toonFaktnr();
    bool zoekt_ = false; // the search edit and the row are being brought in line
};

extern TOnderhoudincassoForm* OnderhoudincassoForm;
