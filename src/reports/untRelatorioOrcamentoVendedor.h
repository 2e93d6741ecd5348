#pragma once
// TfrmRelatorioOrcamentoVendedor: the sales of a period by salesman, for one
// salesman or all, through "RelVendasVendedor.fr3".

#include "kit/impressao/RelatorioBase.h"
#include "platform/report/DataSource.h"

class TfrmRelatorioOrcamentoVendedor : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioOrcamentoVendedor(QWidget *parent = nullptr);

    relatorios::CampoCodigo *vendedor;

    void editarRelatorio();

protected:
    void imprimir() override;

private:
    qel::report::RowSet m_linhas;
};
