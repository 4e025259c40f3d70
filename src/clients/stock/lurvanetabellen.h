#pragma once
// The tables of the bulk-goods supplier's order module (variant "6"): the article extension
// LurArt and the orders fachfdLu with their lines facrglLu.

namespace rix::clients::stock
{

void addLurvaneTables();

} // namespace rix::clients::stock
