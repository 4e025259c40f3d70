#pragma once
// "Waardeoverzicht voorraad" (TQuickReportWaardeOverzicht): per article its stock times its
// purchase price, and the total.
#include "clients/stock/afdVoOv.h"

#include <stdexcept>

namespace rix::clients::stock
{

// A subtotal past the largest amount stops the print with the article's code in the text.
class WaardeOverloop : public std::runtime_error
{
public:
    explicit WaardeOverloop(int kode);
};

// The report, or nullopt when the range holds no stock row. Articles whose subtotal is 0 are
// left out.
std::optional<rix::report::PageDocument> waardeOverzicht(rix::db::Database& db,
                                                         const ArtikelBereik& bereik);

} // namespace rix::clients::stock
