#pragma once
// TfrmRelatorioServicoCliente: the services recorded for the customers in a
// period, for one customer or all, through "RelServicoCliente.fr3".

#include "kit/impressao/RelatorioBase.h"
#include "platform/report/DataSource.h"

class TfrmRelatorioServicoCliente : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioServicoCliente(QWidget *parent = nullptr);

    relatorios::CampoCodigo *cliente;

    // "Editar Relatório": the designer on the form's template.
    void editarRelatorio();

protected:
    void imprimir() override;

private:
    qel::report::RowSet m_linhas;
};
