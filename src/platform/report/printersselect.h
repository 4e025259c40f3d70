#pragma once
// "Printers selecteren": per report group a printer and a paper bin, kept in the printer
// store (GetReportPrinterIndex reads it back when a report prints).
#include <QDialog>
#include <QString>
#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

class TPrintersSelectForm : public QDialog
{
    Q_OBJECT
public:
    static constexpr int GroupCount = 9;

    explicit TPrintersSelectForm(QWidget* parent = nullptr);
    ~TPrintersSelectForm() override;

    // Components, named after their group (printer) and group + "Bak" (bin).
    std::array<QLabel*, GroupCount> GroupLabels{};
    std::array<QComboBox*, GroupCount> PrinterComboBoxes{};
    std::array<QComboBox*, GroupCount> BakComboBoxes{};
    QLabel* PrinterLabel = nullptr;
    QLabel* PapierinvoerLabel = nullptr;
    QPushButton* AfsluitenBitBtn = nullptr;

    void FormCreate();
    void PrinterComboBoxChange(int group);
    void PrinterComboBoxExit(int group);
    void BakComboBoxChange(int group);
    void AfsluitenBitBtnClick();

    // Bin numbers of each group's current printer, in the order of its bin list.
    const std::vector<int>& BakTabel(int group) const { return bakTabel_[size_t(group)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillBins(int group);
    void WriteBin(int group);

    std::array<std::vector<int>, GroupCount> bakTabel_;
    std::array<bool, GroupCount> binChanged_{};
    bool filling_ = false;
};

// The open dialog, while it is open.
extern TPrintersSelectForm* PrintersSelectForm;
