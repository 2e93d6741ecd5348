#pragma once
// TfrmCadastroCliente: the customers. Above the six pages the code, name and
// trade name; the CPF/CNPJ is checked and laid out when it is left and again
// before saving; the state registration is checked for the main address's
// state (unless the document is a CPF: the field then holds an identity
// number); phones another customer has are refused when the company asks;
// the salesman is chosen by code or search; "Saldo Devedor" shows the open
// receivables. The services page records at once, row by row, the services
// done for a stored customer (only when the form was opened to change him).

#include "kit/cadastro/CadastroBase.h"

#include <QList>
#include <QPointer>

#include <memory>

class QObject;

namespace cadastro {
class CampoPesquisa;
}
namespace ds {
class ClientDataSet;
class TableModel;
} // namespace ds
namespace qel {
class DataGrid;
class SearchEdit;
} // namespace qel

class TfrmCadastroCliente : public cadastro::CadastroBase {
    Q_OBJECT
public:
    explicit TfrmCadastroCliente(QWidget *parent = nullptr);
    ~TfrmCadastroCliente() override;

    // Another customer has `numero` (as shown) as one of his phones; always
    // false unless the company's VALIDA_TEL_CLI was "S" when the form opened.
    bool TelefoneJaCadastrado(const QString &numero);
    // The services done for the customer into the list.
    void CarregaServicos(const QString &codigo);
    ds::ClientDataSet &clntdtstServico() const { return *m_servicos; }

    // header
    qel::UpperCaseEdit *edtNome;
    qel::UpperCaseEdit *edtNomeFantasia;
    // "Informações Gerais"
    qel::UpperCaseEdit *mskedtCnpjCpf;
    qel::UpperCaseEdit *mskedtInscricao;
    qel::DateEdit *dtedtDataEmissao;
    qel::DateEdit *dtedtDataCadastro;
    qel::DateEdit *dtedtDataUltimaCompra;
    qel::UpperCaseEdit *edtEndereco;
    qel::UpperCaseEdit *edtBairro;
    qel::UpperCaseEdit *edtCidade;
    QComboBox *cmbbxEstado;
    qel::MaskEdit *mskedtCep;
    qel::MaskEdit *mskedtTelefone;
    qel::MaskEdit *mskedtFax;
    qel::MaskEdit *mskedtCelular;
    qel::UpperCaseEdit *mskedtContato;
    qel::CurrencyEdit *crrncedtLimite;
    qel::CurrencyEdit *crrncedtSaldoDevedor;
    cadastro::CampoPesquisa *vendedor;
    qel::SearchEdit *cmbedtCodigoVendedor;
    QLineEdit *edtNomeVendedor;
    QCheckBox *chckbxAtivo;
    qel::UpperCaseEdit *mskedtObservacao;
    // "Informações Complementares"
    qel::DateEdit *dtedtdataaniversario;
    qel::DateEdit *dtedtdataContrato;
    QComboBox *cmbbxMesCliente;
    qel::CurrencyEdit *crrncedtRenda;
    qel::DateEdit *dtedtDataAdmissao;
    qel::UpperCaseEdit *edtPessoal;
    qel::MaskEdit *mskedtTelefonePessoal;
    qel::UpperCaseEdit *edtBanco1;
    qel::MaskEdit *mskedtTelefoneBanco1;
    qel::UpperCaseEdit *edtLocalTrabalho;
    qel::MaskEdit *mskedtTelefoneTrabalho;
    qel::UpperCaseEdit *edtEnderecoTrabalho;
    QLineEdit *edtEmail;
    QLineEdit *edtSite;
    // "Endereço Cobrança"
    QCheckBox *chckbxCobranca;
    qel::UpperCaseEdit *edtEnderecoCobranca;
    qel::UpperCaseEdit *edtBairroCobranca;
    QComboBox *cmbbxEstadoCobranca;
    qel::MaskEdit *mskedtCepCobranca;
    qel::UpperCaseEdit *edtCidadeCobranca;
    // "Endereço Entrega"
    QCheckBox *chckbxEntrega;
    qel::UpperCaseEdit *edtEnderecoEntrega;
    qel::UpperCaseEdit *edtBairroEntrega;
    QComboBox *cmbbxEstadoEntrega;
    qel::MaskEdit *mskedtCepEntrega;
    qel::UpperCaseEdit *edtCidadeEntrega;
    // "Execução de Serviços"
    cadastro::CampoPesquisa *servico;
    qel::SearchEdit *cmbbxServico;
    QLineEdit *edtDescricaoServico;
    qel::DateEdit *dtedtDataExecucao;
    QPushButton *btbtnGravaServico;
    QPushButton *btbtnCancelaServico;
    QLabel *lblInstrucaoServico;
    qel::DataGrid *dbgrdServico;
    // "Observações"
    QPlainTextEdit *mmObservacao;
    // the pages
    QWidget *tbshtInformacoesGerais;
    QWidget *tbshtInformacoesComplementares;
    QWidget *tbshtEnderecoCobranca;
    QWidget *tbshtEnderecoEntrega;
    QWidget *tbshtExecucaoServicos;
    QWidget *tbshtObservacoes;
    // the foot
    QPushButton *btbtnVeiculo;
    QPushButton *btbtnHistorico;

    void btbtnGravaServicoClick();
    void btbtnCancelaServicoClick();
    void dbgrdServicoDblClick();
    void excluirServico();

protected:
    void aoAbrir() override;
    void aoCarregar() override;
    bool conferir() override;
    void aoGravado(ds::ClientDataSet &dataSet) override;
    void showEvent(QShowEvent *event) override;

private:
    void construirGerais();
    void construirComplementares();
    void construirEndereco(bool cobranca);
    void construirServicos();
    void construirObservacoes();
    QComboBox *estado(const QString &nome, const QString &coluna);
    void aoSair(QWidget *edit, void (TfrmCadastroCliente::*verificacao)(QWidget *));
    void verificarDocumento(QWidget *edit);
    void verificarInscricao(QWidget *edit);
    void verificarTelefone(QWidget *edit);
    bool documentoValido(bool corrigirTexto);
    bool servicosEditaveis() const;
    QVariant codigoCliente() const;

    bool m_validaTelefone = false;
    int m_idServico = 0;
    std::unique_ptr<ds::ClientDataSet> m_servicos;
    ds::TableModel *m_modeloServicos = nullptr;
    QList<QPointer<QObject>> m_observadores;
};
