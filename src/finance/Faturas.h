#pragma once
// An invoice while it is on screen and its storage: the header (FATURA) and
// its bills (ITEM_FATURA, each with its own key) in two datasets, saved
// together through data::GravacaoDocumento, the bills row by row, so that a
// settled bill keeps its payment and a removed bill is deleted. Also the
// guarded settlement of one bill and its cancel.
//
//   financeiro::Fatura fatura(*Dados);
//   fatura.novo();  fatura.adicionar(duplicata);  fatura.gravar(cabecalho);
//   fatura.carregar("00000999");  fatura.excluir();

#include "data/untDados.h"
#include "finance/FaturaRules.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace financeiro {

// What the identification panel and the memo boxes give.
struct CabecalhoFatura {
    QString numero; // padded
    QDate emissao;
    int codigoCliente = 0;
    QString notaFiscal;
    QString valorNotaFiscal;
};

// A bill typed in the entry panel.
struct NovaDuplicata {
    QString ordem; // padded
    qel::Money valor;
    QDate vencimento;
    qel::Money percentual;
    qel::Money valorComDesconto;
    QDate dataComDesconto; // null: none
    QString condEspecial;
};

class Fatura {
public:
    explicit Fatura(TDados &dados);
    ~Fatura();

    enum class Inclusao { Incluida, OrdemRepetida, Recusada };

    // An empty invoice (nothing stored).
    void novo();
    // The stored invoice and its bills by order; false when it is not there
    // (the invoice is then closed).
    bool carregar(const QString &numero);
    void fechar();
    bool aberta() const;
    bool carregada() const { return m_carregada; }

    // The header as stored (valid after carregar()).
    CabecalhoFatura cabecalho() const;
    QString nomeCliente() const { return m_nomeCliente; }

    // The bills on screen, in their order of entry.
    ds::ClientDataSet &duplicatas() { return *m_itens; }
    int quantidade() const;
    QStringList ordens() const;
    qel::Money total() const;

    // A bill at the end of the list: refused when its order is on the list
    // or its words would not fit (nothing changes then).
    Inclusao adicionar(const QString &numero, const NovaDuplicata &duplicata);
    // Removes the bill of that line; a stored one is deleted at the save.
    void remover(int linha);

    // Header and bills in one transaction; reported by the data module.
    data::Gravacao gravar(const CabecalhoFatura &cabecalho);
    // The loaded invoice with every bill, settled ones too, in one transaction.
    data::Gravacao excluir();

private:
    TDados &m_dados;
    std::unique_ptr<ds::ClientDataSet> m_cabecalho;
    std::unique_ptr<ds::ClientDataSet> m_itens;
    QString m_nomeCliente;
    bool m_carregada = false;
};

// The customer's name by code (any status); none when no row has it.
std::optional<QString> nomeClienteFatura(TDados &dados, int codigo);

// Settles the bill (number, order) when it is still open: BAIXADO "S", the
// date and the amount paid. False when nothing was written (not open any
// more, gone, or refused: then reported by the data module).
bool baixarDuplicata(TDados &dados, const QString &numero, const QString &ordem, const QDate &pagamento,
                     qel::Money pago);
// Reopens the bill when it is still settled; false when nothing was written.
bool cancelarBaixaDuplicata(TDados &dados, const QString &numero, const QString &ordem);

} // namespace financeiro
