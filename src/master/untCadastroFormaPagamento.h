#pragma once
// TfrmCadastroFormaPagamento: the payment forms, their five marks and their
// instalment terms (days after the sale and interest of each instalment).
// The terms are edited in memory and saved with the form in one unit of
// work; the sale closing and the instalment plan read them.

#include "kit/cadastro/CadastroBase.h"

#include <QVariant>

namespace ds {
class ClientDataSet;
class TableModel;
} // namespace ds
namespace qel {
class DataGrid;
}

class TfrmCadastroFormaPagamento : public cadastro::CadastroBase {
    Q_OBJECT
public:
    explicit TfrmCadastroFormaPagamento(QWidget *parent = nullptr);
    ~TfrmCadastroFormaPagamento() override;

    qel::UpperCaseEdit *edtNome;
    QCheckBox *chckbxValidarLimite;
    QCheckBox *chckbxLancaConta;
    QCheckBox *chckbxValeTroca;
    QCheckBox *chckbxDefeito;
    QCheckBox *chckbxAtivo;
    qel::CurrencyEdit *crrncedtPrazo;
    qel::CurrencyEdit *crrncedtJuros;
    QPushButton *btbtnAdicionar;
    QLabel *lblExcluirParcela;
    qel::DataGrid *dbgrdDados;

    // The form's own term list, and the grid's view of it.
    ds::ClientDataSet *clntdtstParcela;
    ds::TableModel *dtsrcParcela;

    // "Adicionar": the typed term at the end of the list.
    void btbtnAdicionarClick();
    // Delete on the grid: the current term leaves the list, no question.
    void excluirParcela();
    // The posted form row and the rewrite of its terms, in one unit of work;
    // a new form's key is shown once stored.
    data::Gravacao GravaParcelas(ds::ClientDataSet &forma);

protected:
    void aoAbrir() override;
    void aoCarregar() override;
    bool conferir() override;
    data::Gravacao gravarLinha(ds::ClientDataSet &dataSet) override;
    void excluirDependentes(fb::Transaction &transacao) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void abrirParcelas(const QString &sql, const QVariant &codigo);

    QVariant m_codigo; // of the row shown
};
