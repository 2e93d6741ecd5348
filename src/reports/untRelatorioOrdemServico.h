#pragma once
// TfrmRelatorioOrdemServico: the service orders of a period (with the counter
// sales, where asked), summarised, in detail or totalled per product, service
// or travel, printed through the shop's templates.

#include "kit/impressao/RelatorioBase.h"
#include "platform/report/DataSource.h"
#include "reports/OrdemServicoConsultas.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;

class TfrmRelatorioOrdemServico : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioOrdemServico(QWidget *parent = nullptr);

    // The choices as they stand (no period).
    relatorios::os::Filtros filtros() const;
    // The values the templates ask for, but FANTASIA (read at the print).
    relatorios::os::Valores valores() const;
    // "Editar Relatório": the designer on the template the choices would print.
    void editarRelatorio();

    QButtonGroup *rdgrpStatus;
    QCheckBox *chckbxVenda;
    QComboBox *cmbbxTipoOS;
    relatorios::CampoCodigo *cliente;
    QComboBox *cmbbxEquipamento;
    QComboBox *cmbbxModelo;
    QComboBox *cmbbxMarca;
    QButtonGroup *rdgrpProdutoServico;
    relatorios::CampoCodigo *grupo;
    relatorios::CampoCodigo *funcionario;
    relatorios::CampoCodigo *servico;
    QButtonGroup *rdgrpTipoRelatorio;
    QButtonGroup *rdgrpAgrupar;
    QButtonGroup *rdgrpOrdenar;

protected:
    void imprimir() override;

private:
    void aplicarRegras();

    qel::report::RowSet m_linhas;
};
