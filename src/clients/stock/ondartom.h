#pragma once
// "Onderhoud Artikelen" of the wholesaler: the article with its invoicing data and its extension
// (extra description, warehouse location, whether stock is kept).
#include "invoicing/invoicing.h"

namespace rix::ui
{
class MaskEdit;
}

class TOnderhoudArtikelOrmForm : public TOnderhoudArtikelBasisForm
{
    Q_OBJECT
public:
    explicit TOnderhoudArtikelOrmForm(QWidget* parent = nullptr);
    ~TOnderhoudArtikelOrmForm() override;

    rix::ui::MaskEdit* MagzLocatieEdit;
    rix::db::Table* ArtikelTable;

    // Puts the window on an article (the stock windows open it on theirs).
    void NaarArtikel(int kode);

protected:
    rix::invoicing::ArtikelVensterRijen lees(rix::db::Database& db, int kode) override;
    void bewaar(rix::db::Database& db, int kode, const rix::invoicing::ArtikelVensterRijen& rijen,
                std::optional<int> oudeKode) override;
    void verwijder(rix::db::Database& db, int kode) override;
    bool magOpslaan() override;
    std::optional<QString> leverancierNaam(rix::db::Database& db, int nummer) override;
    QString nziVanGroep(rix::db::Database& db, const QString& groep) override;
    QVariantMap nieuweStandaarden() const override;
    void wisEigen() override;
    void toonEigen(const rix::invoicing::ArtikelVensterRijen& rijen) override;
    void leesEigen(rix::invoicing::ArtikelVensterRijen& rijen) override;

private:
    void vulZoekkode();
};

extern TOnderhoudArtikelOrmForm* OnderhoudArtikelOrmForm;
