#pragma once
// TfrmControleEmissaoFatura: "Controle de Emissão de Fatura". An invoice of
// one customer split into bills, on the document form (idle / new / found).
// The bills live in financeiro::Fatura until "Salvar" writes header and bills
// together; a found invoice keeps its number (the box turns read-only), so an
// edited number neither makes a second invoice nor deletes another one.

#include "finance/Faturas.h"
#include "kit/documento/FormularioDocumento.h"

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace cadastro {
class CampoPesquisa;
}
namespace documento {
class GradeItens;
class ModeloItens;
} // namespace documento
namespace qel {
class CurrencyEdit;
class DateEdit;
class MaskEdit;
} // namespace qel

namespace financeiro {

class TfrmControleEmissaoFatura : public documento::FormularioDocumento {
    Q_OBJECT
public:
    explicit TfrmControleEmissaoFatura(QWidget *parent = nullptr);
    ~TfrmControleEmissaoFatura() override;

    const Fatura &fatura() const { return m_fatura; }
    // True when stored; a refused save keeps everything typed.
    bool GravarFatura();
    // The stored invoice into the window; false (idle) when it is not there.
    bool CarregarFatura(const QString &numero);
    // The preview of the invoice in "N.º Fatura".
    void ImprimirFatura();

    void Novo() override;
    void Salvar() override;
    void Localizar() override;
    void Excluir() override;
    void Cancelar() override;
    void ExcluirItem(int linha) override;
    void RecalcularTotais() override;
    void Adicionar();
    // Leaving "Desconto %" and "Data pag. c/desconto".
    void crrncedtDescontoExit();
    void mskedtDataDescontoExit();

    QWidget *pnlIdentificacao;
    QLineEdit *edtNumeroFatura;
    qel::DateEdit *dtedtDataEmissao;
    cadastro::CampoPesquisa *cliente;
    QWidget *pnlEntrada;
    QLineEdit *edtOrdem;
    qel::DateEdit *dtedtVencimento;
    qel::CurrencyEdit *crrncedtValor;
    qel::CurrencyEdit *crrncedtDesconto;
    qel::CurrencyEdit *crrncedtValorDesconto;
    qel::MaskEdit *mskedtDataDesconto;
    QLineEdit *edtCondEspecial;
    QPushButton *btbtnAdicionar;
    QWidget *pnlDuplicatas;
    documento::GradeItens *dbgrdDuplicatas;
    QPlainTextEdit *mmNotaFiscal;
    QPlainTextEdit *mmValorNota;
    qel::CurrencyEdit *crrncedtTotal;
    QPushButton *btbtnImprimir;

private:
    void montarGrade();
    void limparEntrada(bool tudo);
    std::optional<int> codigoCliente() const;

    Fatura m_fatura;
    documento::ModeloItens *m_modelo = nullptr;
};

} // namespace financeiro
