#pragma once
// What the sale receipt prints, computed without widgets: the one query of
// the sale (items with the header, customer and company columns), the
// customer's address as each printout shows it, the payment texts, the
// instalment lines, and the model, title and paper of the form layouts.

#include "kit/documento/LinhasImpressao.h"
#include "platform/report/ReportModel.h"

#include <QString>
#include <QStringList>

namespace fb {
class Connection;
}

namespace vendas {

// The query's three forms: kind "0" (items by description; the street and
// the state as they are), kinds "1"/"3" (items by code; street - district,
// city - state - Cep.: postcode) and kind "2" (the kind "1" address, items
// by description).
enum class FormaRecibo { Cupom, Formulario, Duplo };

struct EmpresaRecibo {
    QString modelo;   // MODELO_FORM_VENDA: "1" is "Modelo 2"
    int copias = 1;   // COPIA_VENDA, at least 1
    QString imagem;   // IMAGEM_VENDA: the logo's path
};

class ReciboVendaRules {
public:
    static QString consulta(FormaRecibo forma);

    // The sale's rows, with CEPCLI, BAIRROCLI, CIDADECLI, ENDERECOCLI and
    // ESTADOCLI for that form. Empty when the number is not a stored sale
    // with items.
    static documento::LinhasImpressao linhasVenda(fb::Connection &conexao, const QString &numero, FormaRecibo forma);
    // The customer's address columns, from the main address when
    // UTILIZAR_ENT is "N", otherwise from the delivery address.
    static void enderecoCliente(documento::LinhasImpressao &linhas, FormaRecibo forma);
    // The counter customer ("CLIENTE BALCAO") prints the name typed on the
    // sale (NOTA) when there is one; nothing is written to the database.
    static void nomeDigitadoNoBalcao(documento::LinhasImpressao &linhas);
    static bool clienteBalcao(const QString &nome);

    // The payment form's description; "" when the code has none.
    static QString descricaoPagamento(fb::Connection &conexao, const QVariant &codigo);
    // "Forma Pag.: " + description, or "" without one.
    static QString textoPagamento(const QString &descricao);
    // The forms' one line: "Forma Pag.: first / second".
    static QString pagamentoFormulario(const QString &primeira, const QString &segunda);
    // "Parc. 1 : 10/04/2024 - R$ 150,00" per receivable of the sale, by due date.
    static QStringList linhasParcelas(fb::Connection &conexao, int numero);

    // Model 2's title: "ORÇAMENTO" for a stored quote, otherwise "PEDIDO".
    static QString titulo(const QString &status);
    static bool modelo2(const QString &modeloFormVenda) { return modeloFormVenda.trimmed() == QLatin1String("1"); }
    // The form layouts' sheet: 214 x 142 mm when the configured kind is "3",
    // otherwise A4; margins 11, 8 (+ the extra top margin), 13 and 14 mm.
    static qel::report::Page papelFormulario(bool folhaRazao, double margemSuperior);

    static EmpresaRecibo empresa(fb::Connection &conexao);
};

} // namespace vendas
