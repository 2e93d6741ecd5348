#pragma once
// TfrmControleParcelamento ("Controle de Parcelamento"): turns what one
// payment form pays for a sale or a service order into receivable titles,
// one per term of the payment form, in a grid the user may edit.
//
// The closing of a sale sets DevolverParcelas before CarregarParcelamento:
// "&Salvar" then writes nothing and hands the plan back in ParcelasDevolvidas
// (instalments as typed, customer, date, account), which the closing writes
// in the sale's own transaction; for a sale not stored yet (NumeroProvisorio)
// no titles are loaded, its number being a preview. Any other caller gets
// the plan written at "&Salvar": in one transaction, replacing only the
// titles and credits of this number and payment form.

#include "data/MovimentoFinanceiro.h"
#include "platform/widgets/QelForm.h"

#include <QDate>

#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace ds {
class ClientDataSet;
class TableModel;
}
namespace qel {
class CurrencyEdit;
class DataGrid;
}

inline constexpr char kMsgVerifiqueParcelas[] =
    "Verifique se as parcelas foram geradas e se o plano de contas foi informado! Tecle <ENTER>.";

class TfrmControleParcelamento : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmControleParcelamento(QWidget *parent = nullptr);
    ~TfrmControleParcelamento() override;

    // Before CarregarParcelamento: hand the rows back instead of writing them.
    bool DevolverParcelas = false;
    // Before CarregarParcelamento: the number is a preview, no titles to load.
    bool NumeroProvisorio = false;
    // "VENDA" or "OS", as given to CarregarParcelamento.
    QString Origem;
    // The plan "&Salvar" handed back (DevolverParcelas); none after "&Fechar".
    std::optional<data::MovimentoFinanceiro::Plano> ParcelasDevolvidas;

    void CarregarParcelamento(int codigoCliente, const QString &nomeCliente, qel::Money valor, const QDate &data,
                              const QString &numero, const QString &codPagamento, const QString &origem);
    void GerarParcelas();
    void CarregarParcelas();
    void SomarParcelas();

    void btbtnSalvarClick();
    void btbtnFecharClick();
    void EditarRelatrio1Click();

    // The grid's instalments (PARCELAMENTO row shape, in memory only).
    ds::ClientDataSet &parcelas() const { return *m_parcelas; }
    // The instalments as the grid holds them.
    std::vector<data::MovimentoFinanceiro::Parcela> parcelasDaGrade() const;

    QLineEdit *edtCodigoCliente;
    QLineEdit *edtNomeCliente;
    qel::DataGrid *dbgrdTipoParcelamento;
    QLineEdit *edtNumeroVenda;
    QLineEdit *mskedtData;
    qel::CurrencyEdit *crrncedtValorPedido;
    QPushButton *btbtnGeraParcelas;
    QComboBox *cmbbxPlanoConta;
    QTableView *dbgrdDados;
    qel::CurrencyEdit *crrncedtValorTotal;
    QPushButton *btbtnSalvar;
    QPushButton *btbtnFechar;
    QMenu *mnuSalvar; // "Editar Relatório de Carnê"

private:
    std::optional<data::MovimentoFinanceiro> movimento() const;
    data::MovimentoFinanceiro::Plano plano(std::optional<int> conta) const;
    // The first cell a save may not take (negative days, no date, value at
    // most zero), made current; false when every cell is good.
    bool celulaInvalida();

    std::unique_ptr<ds::ClientDataSet> m_prazos;
    std::unique_ptr<ds::ClientDataSet> m_parcelas;
    ds::TableModel *m_modeloPrazos = nullptr;
    ds::TableModel *m_modeloParcelas = nullptr;
    int m_codigoCliente = 0;
    QString m_nomeCliente;
    qel::Money m_valor;
    QDate m_data;
    QString m_numero;
    int m_codPagamento = 0;
};
