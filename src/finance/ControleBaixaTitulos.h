#pragma once
// The windows that settle several titles of one party in one run: the
// customer's receivables ("Baixa de Contas a Receber por Cliente") or the
// supplier's payables ("Baixa de Contas a Pagar por Fornecedor"). The open
// and partly paid titles of a period are listed; the user types an amount
// per title ("Valor Pago"); "Baixar Conta" asks the account and the payment
// form once and settles every title with an amount in one transaction, one
// cash row per title (Titulos::baixarVarias). The "Selec." ticks serve only
// "Excluir selecionados".
//
//   qel::runModal<financeiro::TfrmControleBaixaContaReceberCliente>(this);

#include "finance/Titulos.h"
#include "platform/widgets/QelForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

class QMenu;

namespace cadastro {
class CampoPesquisa;
}
namespace documento {
class GradeItens;
class ModeloItens;
}
namespace qel {
class DateEdit;
class SearchEdit;
}

namespace financeiro {

inline constexpr char kMsgInformeDadosCorretamente[] = "Informe os dados corretamente! Tecle <ENTER>.";
inline constexpr char kMsgSemContas[] = "Não existe contas sobre os dados informados! Tecle <ENTER>";
inline constexpr char kMsgConfirmaBaixa[] = "Tem certeza que deseja baixar as contas selecionadas?";
inline constexpr char kMsgConfirmaExclusaoSelecionados[] = "Confirma a exclusão dos itens selecionados?";

class ControleBaixaTitulos : public qel::QelForm {
    Q_OBJECT
public:
    struct Linha {
        int numero = 0;
        std::optional<int> idVenda;
        QDate dataLancamento;
        QDate dataVencimento;
        QString descricao;
        Money valorPago;
        Money valorRestante;
        Money valor;
        bool selecionado = false;
    };

    ControleBaixaTitulos(Lado lado, QWidget *parent = nullptr);
    ~ControleBaixaTitulos() override;

    void btnExibirClick();
    void btnBaixarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnRelatorioClick();
    void BaixarTodas();
    void CancelarTodas();
    // "Total a Receber :" / "Total a Pagar :" from the amounts (on leaving the grid).
    void totalizar();

    Lado lado() const { return m_titulos.lado(); }
    const std::vector<Linha> &linhas() const { return m_linhas; }
    bool listando() const { return m_listando; }

    QGroupBox *grpbxFiltro;
    qel::DateEdit *dtedtDataInicial;
    qel::DateEdit *dtedtDataFinal;
    cadastro::CampoPesquisa *parte;
    qel::SearchEdit *cmbedtCodigo;
    QLineEdit *edtNome;
    QPushButton *btnExibir;
    QCheckBox *chkbxVencimento;
    QButtonGroup *rdgrpPeriodo;
    QPushButton *btnFechar;
    QPushButton *btnRelatorio;
    documento::GradeItens *dbgrdContas;
    QMenu *pmnGrade;
    QWidget *pnlRodape;
    QLineEdit *edtTotalContas;
    QLineEdit *edtTotalPago;
    qel::DateEdit *dtedtDataPagamento;
    QPushButton *btnBaixar;
    QPushButton *btnCancelar;
    QPushButton *btnExcluir;

private:
    void estadoLista(bool lista);
    void mostrarTotais(bool totalPago);

    Titulos m_titulos;
    std::vector<Linha> m_linhas;
    documento::ModeloItens *m_modelo;
    bool m_listando = false;
};

} // namespace financeiro
