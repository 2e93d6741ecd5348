#pragma once
// The rules of the sale and service-order lookup (the main window's F5,
// TfrmPesquisaVendaOrdemServico), without widgets: what a typed number finds,
// and who may open what.

#include <QString>
#include <QtGlobal>

class TDados;

namespace app {
struct EstadoJanelaPrincipal;
}

namespace vendas {

// What a typed text names.
struct DocumentoEncontrado {
    enum class Tipo {
        Nenhum,        // nothing: nothing opens, nothing is said
        Venda,         // the sale `numero`
        OrdemServico,  // the order `numero`
        VariasOrdens,  // several orders of the CPF/CNPJ: those of customer `cliente` to choose from
    };
    Tipo tipo = Tipo::Nenhum;
    qint64 numero = 0;
    qint64 cliente = 0;
};

// A CPF or CNPJ is told from an order number by its length.
inline constexpr int kTamanhoDocumentoCliente = 11;

// "Venda": the sale of that number. "Ordem Serviço": the order of that number
// when the text is shorter than 11 characters, else the orders of the
// customer whose CPF/CNPJ it is (formatted with FormatarCNPJCPF; when several
// customers share it, the first one's). Every typed value is a bound
// parameter; a number that is not a whole number finds nothing.
DocumentoEncontrado localizarDocumento(TDados &dados, bool ordemServico, const QString &texto);

// The quick search of a customer's orders, newest first, with the customer
// bound as :CLIENTE.
struct PesquisaOrdensCliente {
    static constexpr const char *Titulo = "Ordem de Serviço";
    static constexpr const char *Tabela = "CLIENTE C, ORDESERV O";
    static constexpr const char *OrderBy = " ORDER BY DATAEMISSAO DESC ";
    static constexpr const char *Where = " where O.CLIENTE = C.CODIGO_CLI AND O.CLIENTE = :CLIENTE ";
    static constexpr const char *CamposSelect =
        "O.NUMOS, SUBSTRING(C.NOME_CLI FROM 1 FOR 70) AS NOME, O.DATAEMISSAO, O.DATAENTREGA, O.FECHADO";
    static constexpr const char *CamposGrade = "NUMOS,NOME,DATAEMISSAO, DATAENTREGA,FECHADO";
    static constexpr const char *Titulos = "Nº OS,Nome do Cliente,Emissão, Entrega, Status";
    static constexpr int NumColunas = 5;
};

// The main window's rule: a sale opens only for a user whose rights enable
// the "Venda" command, an order only while the "Ordem Serviço" tool button
// is enabled. Without them nothing opens, as for an unknown number.
struct DireitosPesquisaVendaOS {
    bool venda = false;
    bool ordemServico = false;
};
DireitosPesquisaVendaOS direitosPesquisaVendaOS(const app::EstadoJanelaPrincipal &estado);

} // namespace vendas
