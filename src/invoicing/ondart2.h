/*
 * Declares an article window that leaves layout and editing to its base form and overrides the
 * hooks for reading, storing, deleting and the check before a save; its destructor resets the
 * global pointer.
 */
#pragma once
// "Onderhoud Artikelen": the invoicing article form, keeping art, AanvArt and ArtEan together.
#include "invoicing/ondartbasis.h"

class TOnderhoudArtikelenForm2 : public TOnderhoudArtikelBasisForm
{
    Q_OBJECT
public:
    explicit TOnderhoudArtikelenForm2(QWidget* parent = nullptr);
    ~TOnderhoudArtikelenForm2() override;

protected:
    rix::invoicing::ArtikelVensterRijen lees(rix::db::Database& db, int kode) override;
    void bewaar(rix::db::Database& db, int kode, const rix::invoicing::ArtikelVensterRijen& rijen,
                std::optional<int> oudeKode) override;
    void verwijder(rix::db::Database& db, int kode) override;
    bool magOpslaan() override;
};

extern TOnderhoudArtikelenForm2* OnderhoudArtikelenForm2;
