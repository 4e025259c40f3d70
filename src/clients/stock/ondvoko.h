/*
 * Declares the window for stock corrections as a Form that publishes its widgets, table and data
 * source as plain pointer members, next to the handlers for showing, key presses, edits and
 * clicks. Private helpers and one flag stay hidden from other code. The widget, table and data
 * source classes are only named ahead here, so a source file that calls into them has to include
 * their own headers.
 */
#pragma once
// "Invoeren voorraadcorrecties.": books stock increases and decreases per article.
#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QStatusBar;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DataSource;
class DBNavigator;
class DateEdit;
} // namespace rix::ui

class TOnderhoudVoorraadForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TOnderhoudVoorraadForm(QWidget* parent = nullptr);
    ~TOnderhoudVoorraadForm() override;

    // None of these pointers has a default value, so the constructor has to assign them before a
    // handler reads them.
    QLineEdit* ArtikelnummerEdit;
    QLabel* OmschrijvingLabel;
    QLabel* ExtraOmschrijvingLabel;
    QLabel* LocatieLabel;
    QLabel* VoorraadLabel;
    rix::ui::DateEdit* BoekingsdatumEdit;
    QLineEdit* BijAfEdit;
    QToolButton* OmhoogButton;
    QToolButton* OmlaagButton;
    QLineEdit* OmschrijvingBoekingEdit;
    rix::ui::DBNavigator* DBNavigator1;
    QPushButton* ZoekBitBtn;
    QPushButton* ArtikelBitBtn;
    QPushButton* AfsluitenBitBtn;
    QPushButton* VerwerkBitBtn;
    QStatusBar* StatusBar1;
    rix::db::Table* ArtTable;
    rix::ui::DataSource* ArtDS;

    void FormShow() override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void ToonArtikel();
    void ArtikelnummerEditChange();
    void ArtikelnummerEditExit();
    void BijAfEditChange();
    void BijAfStap(int stap);
    void ZoekBitBtnClick();
    void ArtikelBitBtnClick();
    void VerwerkBitBtnClick();

private:
    int huidigeKode() const;
    bool naarArtikel(const QString& tekst);
    void zetVerwerk();
    bool weigeringControle();
    bool toont_ = false;
};

// A declaration only: one source file has to define this pointer.
extern TOnderhoudVoorraadForm* onderhoudVoorraadForm;
