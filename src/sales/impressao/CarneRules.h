#pragma once
// The payment booklet's records, built without widgets from the
// receivables of one sale (origin "VENDA") or one service order ("OS"):
// - "Carne.fr3": one row per instalment (frxDBDataset1);
// - "carnelaser.fr3": four instalments per record (frxDBDataset2), the sale's
//   items as the variables var_codigo1, var_descricao1 ... (values, never
//   expressions) and a promissory note whose words spell its figures.

#include "kit/documento/LinhasImpressao.h"

#include <QString>
#include <QVariantHash>

#include <optional>

namespace fb {
class Connection;
}

namespace vendas {

enum class OrigemCarne { Venda, OrdemServico };
OrigemCarne origemCarne(const QString &origem); // "OS" is a service order, anything else a sale

struct EmpresaCarne {
    QString razao, cnpj, inscricao, cidade;
};

struct FonteCarne {
    // One row per receivable, in due-date order: NUMERO_PEDIDO (the sale or
    // order), the customer's NOME_CLI ... DATA_ANIV, the document's DATA,
    // ID_USUARIO and TOTAL_VENDA, the receivable's DOCUMENTO,
    // DATA_VENCIMENTO and VALOR.
    documento::LinhasImpressao parcelas;
    // ID_PRODUTO, DESCRICAO_PROD, QUANTIDADE, VALOR_UNITARIO, TOTAL_UNITARIO.
    documento::LinhasImpressao itens;
    std::optional<EmpresaCarne> empresa; // the company row, read once
};

class CarneRules {
public:
    static constexpr int kLinhasItens = 11; // item lines the layout always has

    // Config.ini RELATORIOS carnelaser "LASER" (blanks around ignored).
    static bool laser(const QString &configuracao);
    static QString arquivo(bool laser); // "carnelaser.fr3" or "Carne.fr3"

    static QString consultaParcelas(OrigemCarne origem);
    static QString consultaItens(OrigemCarne origem);
    // Nothing read when the number is not a whole number.
    static FonteCarne ler(fb::Connection &conexao, const QString &numero, OrigemCarne origem);

    // "Carne.fr3": the receivables with PARCELA "01", "02" ..., DIA_MES
    // "dd/mm", DIA and ANO of the due date, MES (the month of the sale date)
    // and VALOR_EXTENSO (the sale's total in words, at most 100 characters).
    static documento::LinhasImpressao registrosCarne(const documento::LinhasImpressao &parcelas);
    // "carnelaser.fr3": instalment k in slot ((k - 1) mod 4) + 1; the common
    // fields of a record hold its last instalment's; VALOR_TOTAL is the sum
    // of the instalments rounded to cents, and VALOR_EXTENSO spells it.
    static documento::LinhasImpressao registrosLaser(const documento::LinhasImpressao &parcelas, const EmpresaCarne &empresa);
    // var_codigoN, var_descricaoN, var_quantidadeN, var_unitarioN, var_totalN
    // per item; lines after the last item up to 11 get "" and 0.
    static QVariantHash variaveisItens(const documento::LinhasImpressao &itens);
};

} // namespace vendas
