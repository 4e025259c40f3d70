#pragma once
// "Conversie van ASCII naar RIX": converts an older administration's export files from a
// source folder into the selected company; the run is conversie_regels' Conversie.
#include "platform/ui/form.h"

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The folder with the input files and the logs; kept for the rest of the program's run.
extern QString BronDirectory;

class TConversieForm : public rix::ui::Form
{
    Q_OBJECT
public:
    // Offers the source folder chooser at once.
    explicit TConversieForm(QWidget* parent = nullptr);

    QPushButton* Button1; // "Converteren"
    QLineEdit* Edit1;     // the input file
    QLineEdit* Edit2;     // the table
    QPlainTextEdit* ConversieMemo;
    QProgressBar* ProgressBar1;
    QAction* Logopslaan1;
    QAction* Converteren1;
    QAction* Afsluiten1;
    QAction* Bron1;

    void Button1Click();
    void Logopslaan1Click();
    void Bron1Click();
};

extern TConversieForm* ConversieForm;
