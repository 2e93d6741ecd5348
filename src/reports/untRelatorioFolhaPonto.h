#pragma once
// TfrmRelatorioFolhaPonto: parameters of the employee time sheet: the
// employee (or all) and the month and year printed on the sheet.

#include "kit/impressao/RelatorioBase.h"

#include <QDate>

class QComboBox;

class TfrmRelatorioFolhaPonto : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioFolhaPonto(QWidget *parent = nullptr);

    // The years offered: five before `hoje`'s to forty after.
    static QStringList anos(const QDate &hoje);

    relatorios::CampoCodigo *cmbedtCodigo;
    QComboBox *cmbbxMes;
    QComboBox *cmbbxAno;

protected:
    void imprimir() override;
    void showEvent(QShowEvent *event) override;
};
