#include "reports/OrdemServicoConsultas.h"

#include "kit/impressao/RelatorioConsulta.h"
#include "kit/search/Entidades.h"

#include <QStringList>

namespace relatorios::os {

namespace {

// Blanks alone do not count as a filter: a text of three spaces leaves the condition out.
bool preenchido(const QString &texto)
{
    return !texto.trimmed().isEmpty();
}

// A code is a whole number; a text that is none names nothing (bound as null).
QVariant codigo(const QString &texto)
{
    return search::valorInteiro(texto);
}

// Only products exist on both sides, so within ProdutoServico the other items ignore the vendas
// choice. Resumido with vendas set gives true; ProdutoServico with Servicos gives false even when
// vendas is set.
bool comVendas(const Filtros &f)
{
    return f.vendas && (f.tipo != Tipo::ProdutoServico || f.item == Item::Produtos);
}

// The period: "Finalizada" reads the day the order was delivered and the sale finished.
QString periodoOS(const Filtros &f)
{
    return f.status == Status::Finalizada ? QStringLiteral("O.DATAENTREGA") : QStringLiteral("cast(O.DATAEMISSAO as date)");
}

// The cast drops the time of day, so a sale finished in the afternoon of the last day still falls
// on that day. The same reason holds for DATAEMISSAO in periodoOS.
QString periodoVenda(const Filtros &f)
{
    return f.status == Status::Finalizada ? QStringLiteral("cast(V.DATA_FINALIZADO as date)") : QStringLiteral("V.DATA");
}

// P1 and P2 are the same names in the order part and the sale part. That works because both parts
// take their dates from the same Filtros; only the column differs.
void periodo(ConsultaRelatorio &c, const QString &coluna, const Filtros &f)
{
    c.periodo(coluna, QStringLiteral("P1"), QStringLiteral("P2"), f.inicial, f.final_);
}

// Todas adds no condition, while Sim binds 1 and Nao binds 0. The select must know the orders as
// O.
void avulsa(ConsultaRelatorio &c, const Filtros &f)
{
    if (f.avulsa != Avulsa::Todas)
        c.condicao(QStringLiteral("O.TIPO_OS = :TIPO_OS"), QStringLiteral("TIPO_OS"), f.avulsa == Avulsa::Sim ? 1 : 0);
}

// The array is indexed by the Status value, so its entries must keep the order of the enum:
// Finalizada is 2 and binds "S". The first entry only fills the place of Todas, which adds no
// condition.
void statusOS(ConsultaRelatorio &c, const Filtros &f)
{
    static const char *const valores[] = {"", "N", "S", "O"};
    if (f.status != Status::Todas)
        c.condicao(QStringLiteral("O.FECHADO = :FECHADO"), QStringLiteral("FECHADO"),
                   QString::fromLatin1(valores[int(f.status)]));
}

// Same indexing as statusOS, but sales store whole words. The text is read as UTF-8 because of the
// Ç in the last entry; read as Latin-1 it would match no such status.
void statusVenda(ConsultaRelatorio &c, const Filtros &f)
{
    static const char *const valores[] = {"", "ABERTO", "FINALIZADO", "ORÇAMENTO"};
    if (f.status != Status::Todas)
        c.condicao(QStringLiteral("V.STATUS = :STATUS"), QStringLiteral("STATUS"),
                   QString::fromUtf8(valores[int(f.status)]));
}

// An empty text adds no condition, but a filled one that is no number still does: it binds null,
// and a comparison with null is never true, so "abc" lists nothing rather than everything.
void codigoEm(ConsultaRelatorio &c, const QString &texto, const QString &coluna, const QString &parametro)
{
    if (preenchido(texto))
        c.condicao(QStringLiteral("%1 = :%2").arg(coluna, parametro), parametro, codigo(texto));
}

void cliente(ConsultaRelatorio &c, const Filtros &f, const QString &coluna)
{
    codigoEm(c, f.cliente, coluna, QStringLiteral("CLIENTE"));
}

void funcionario(ConsultaRelatorio &c, const Filtros &f, const QString &coluna)
{
    codigoEm(c, f.funcionario, coluna, QStringLiteral("FUNCIONARIO"));
}

// Needs PRODUTO joined as P, which both parts of produtos do.
void grupo(ConsultaRelatorio &c, const Filtros &f)
{
    codigoEm(c, f.grupo, QStringLiteral("P.COD_GRUPO"), QStringLiteral("GRUPO"));
}

// The order's vehicle, compared as typed.
void veiculo(ConsultaRelatorio &c, const Filtros &f)
{
    const QPair<QString, QString> filtros[] = {
        {QStringLiteral("DESCRICAO"), f.equipamento}, {QStringLiteral("MODELO"), f.modelo}, {QStringLiteral("MARCA"), f.marca}};
    // arg replaces both places of %1, so MODELO becomes "VE.MODELO = :MODELO". Under a left join
    // such a condition also drops the orders without a vehicle, since their VE columns are null.
    for (const auto &[coluna, texto] : filtros)
        if (preenchido(texto))
            c.condicao(QStringLiteral("VE.%1 = :%1").arg(coluna), coluna, texto);
}

// Σ total ÷ Σ quantity, 0 when nothing was counted (a free item costs 0).
QString unitario(const QString &total, const QString &quantidade)
{
    return QStringLiteral("case when sum(%2) > 0 then sum(%1) / sum(%2) else 0 end").arg(total, quantidade);
}

// The ordering is appended last because it applies to the whole union, and it is given as column
// positions since the two selects name their columns differently. A null venda leaves the order
// part alone. Parameter names that occur in both parts, such as P1 or CLIENTE, carry the same
// value in each, as both are filled from one Filtros.
Consulta unir(const ConsultaRelatorio &os, const ConsultaRelatorio *venda, const QString &ordem)
{
    Consulta c;
    c.sql = os.sql();
    c.parametros = os.parametros();
    if (venda) {
        c.sql += QStringLiteral(" union all ") + venda->sql();
        c.parametros += venda->parametros();
    }
    c.sql += QStringLiteral(" order by ") + ordem;
    return c;
}

// In SQL a sum with a null is null, so each discount is made 0 first: 10 and null give 10. The
// text has no closing alias; each select adds its own.
const QString kDesconto = QStringLiteral("coalesce(O.DESCONTO, 0) + coalesce(O.DESCSERV, 0)");

// One row per order, followed where asked by one row per sale. The two selects must agree in
// number, order and type of columns, 12 in each, so the sale part fills what a sale lacks with
// typed nulls and zeros. A new column has to go into both selects and into campos at the same
// position.
Consulta resumido(const Filtros &f)
{
    // The false at the end goes with a base text that has no where clause of its own; the selects
    // below that already contain one leave the argument out.
    ConsultaRelatorio os(QStringLiteral(
        "select cast('OS' as char(5)) as TIPO, O.NUMOS, cast(O.DATAEMISSAO as date) as DATAEMISSAO, O.DATAENTREGA, "
        "C.NOME_CLI, VE.DESCRICAO, VE.MODELO, O.SERVICO, O.TOTAL_PRODUTO, O.TERCEIRO, %1 as DESCONTO, O.TOTAL "
        "from ORDESERV O join CLIENTE C on C.CODIGO_CLI = O.CLIENTE left join VEICULO VE on VE.CHAVE = O.ID_VEICULO")
                              .arg(kDesconto),
                          false);
    periodo(os, periodoOS(f), f);
    avulsa(os, f);
    statusOS(os, f);
    cliente(os, f, QStringLiteral("O.CLIENTE"));
    veiculo(os, f);

    ConsultaRelatorio venda(QStringLiteral(
                                "select cast('VENDA' as char(5)), V.ID_CONTROLE, V.DATA, cast(V.DATA_FINALIZADO as date), "
                                "C.NOME_CLI, cast(null as varchar(40)), cast(null as varchar(40)), cast(0 as double precision), "
                                "V.TOTAL_VENDA, cast(0 as double precision), cast(0 as double precision), V.TOTAL_VENDA "
                                "from VENDA V join CLIENTE C on C.CODIGO_CLI = V.CODIGO_CLI"),
                            false);
    // The avulsa and vehicle filters have no counterpart here, so they narrow the orders only. The
    // sale part is built in any case and dropped by unir when comVendas is false.
    periodo(venda, periodoVenda(f), f);
    statusVenda(venda, f);
    cliente(venda, f, QStringLiteral("V.CODIGO_CLI"));

    // Indexed by the Ordem value and tied to the column positions of the select: DataEntrega is 2,
    // which picks "4", the fourth column. Inserting a column before NOME_CLI means changing these
    // numbers.
    static const char *const ordens[] = {"2", "3", "4", "5"}; // NUMOS, DATAEMISSAO, DATAENTREGA, NOME_CLI
    return unir(os, comVendas(f) ? &venda : nullptr, QString::fromLatin1(ordens[int(f.ordem)]));
}

// One row per item, so the values of the order or sale repeat: an order with three items gives
// three rows, each with the full O.TOTAL. Totals per order must therefore be taken once per NUMOS,
// not summed over the rows. Both selects have 31 columns, in the order campos lists them.
Consulta detalhado(const Filtros &f)
{
    ConsultaRelatorio os(
        QStringLiteral(
            "select cast('OS' as char(5)) as TIPO, O.NUMOS, I.SERVICO as TIPO_PRODUTO, "
            "cast(O.DATAEMISSAO as date) as DATAEMISSAO, O.DATAENTREGA, O.RESPONSAVEL, O.LOCOMOCAO, O.KM_LOCOMOCAO, "
            "O.VALOR_LOCOMOCAO, O.TOTAL_PRODUTO, O.SERVICO, O.TOTAL, C.NOME_CLI, VE.DESCRICAO, VE.COR, VE.KM, "
            "VE.MODELO, O.SERVICO as SERVICO_1, %1 as DESCONTO, O.TERCEIRO, I.QUANT, I.VALOR, I.TOTAL as TOTAL_ITEM, "
            "I.REFERENCIA, I.DESCPRODUTO, I.PRODUTO, I.TIPO as TIPO_1, I.UNIDADE, F.NOME_FUNCIONARIO, C.TELEFO_CLI, "
            "C.CELULAR_CLI "
            "from ITENSERV I join ORDESERV O on O.NUMOS = I.NUMOS join CLIENTE C on C.CODIGO_CLI = O.CLIENTE "
            "join VEICULO VE on VE.CHAVE = O.ID_VEICULO left join FUNCIONARIO F on F.ID_FUNCIONARIO = I.FUNCIONARIO")
            .arg(kDesconto),
        false);
    periodo(os, periodoOS(f), f);
    avulsa(os, f);
    codigoEm(os, f.servico, QStringLiteral("I.ID_SERVICO"), QStringLiteral("SERVICO"));
    funcionario(os, f, QStringLiteral("I.FUNCIONARIO"));
    cliente(os, f, QStringLiteral("O.CLIENTE"));
    veiculo(os, f);
    statusOS(os, f);

    // The sale's user takes the place of RESPONSAVEL, and V.ID_CONTROLE that of the order number.
    // The typed nulls keep each column compatible with the order part.
    ConsultaRelatorio venda(
        QStringLiteral("select cast('VENDA' as char(5)), V.ID_CONTROLE, cast(null as char(1)), V.DATA, "
                       "cast(V.DATA_FINALIZADO as date), U.NOME, cast(null as varchar(150)), 0, "
                       "cast(0 as double precision), cast(0 as double precision), cast(0 as double precision), "
                       "V.TOTAL_VENDA, C.NOME_CLI, cast(null as varchar(40)), cast(null as varchar(10)), "
                       "cast(null as varchar(20)), cast(null as varchar(40)), cast(0 as double precision), "
                       "cast(0 as double precision), cast(0 as double precision), IV.QUANTIDADE, IV.VALOR_UNITARIO, "
                       "IV.TOTAL_UNITARIO, P.REFERENCIA, IV.DESCRICAO_PROD, IV.ID_PRODUTO, cast(null as char(1)), "
                       "P.COD_UNIDADE, cast(null as varchar(60)), C.TELEFO_CLI, C.CELULAR_CLI "
                       "from ITEM_VENDA IV join VENDA V on V.ID_CONTROLE = IV.ID_CONTROLE "
                       "join PRODUTO P on P.ID_PRODUTO = IV.ID_PRODUTO left join CLIENTE C on C.CODIGO_CLI = V.CODIGO_CLI "
                       "left join USUARIO U on U.ID_USUARIO = V.ID_USUARIO"),
        false);
    periodo(venda, periodoVenda(f), f);
    statusVenda(venda, f);
    cliente(venda, f, QStringLiteral("V.CODIGO_CLI"));
    // Sales carry the employee on the sale itself, orders on each item. The filter therefore picks
    // single items of an order, but all the items of a sale.
    funcionario(venda, f, QStringLiteral("V.ID_FUNCIONARIO"));

    // With sales every order item comes before every sale item; without,
    // an order's products ("N") before its services ("S").
    return comVendas(f) ? unir(os, &venda, QStringLiteral("1, 2")) : unir(os, nullptr, QStringLiteral("2, 3"));
}

// Sums quantity and total per product over the period. A product both used in orders and sold over
// the counter gives two rows, because union all does not merge the two grouped parts. The join to
// GRUPO leaves out products without a matching group.
Consulta produtos(const Filtros &f)
{
    ConsultaRelatorio os(QStringLiteral("select I.REFERENCIA, I.DESCPRODUTO, I.PRODUTO, I.UNIDADE, sum(I.QUANT) as QUANT, "
                                        "%1 as VALOR_UNITARIO, sum(I.TOTAL) as VALOR_TOTAL, G.DESCRICAO as GRUPO "
                                        "from ITENSERV I join ORDESERV O on O.NUMOS = I.NUMOS "
                                        "join PRODUTO P on P.ID_PRODUTO = I.PRODUTO join GRUPO G on G.COD_GRUPO = P.COD_GRUPO "
                                        "where I.TIPO = 'P'")
                             .arg(unitario(QStringLiteral("I.TOTAL"), QStringLiteral("I.QUANT"))));
    periodo(os, periodoOS(f), f);
    avulsa(os, f);
    cliente(os, f, QStringLiteral("O.CLIENTE"));
    grupo(os, f);
    funcionario(os, f, QStringLiteral("I.FUNCIONARIO"));
    statusOS(os, f);
    // Has to name each selected column that is not a sum; a column added to the select without a
    // sum belongs here too. The sale part below follows the same rule.
    os.agrupar(QStringLiteral("I.REFERENCIA, I.DESCPRODUTO, I.PRODUTO, I.UNIDADE, G.DESCRICAO"));

    ConsultaRelatorio venda(QStringLiteral("select P.REFERENCIA, IV.DESCRICAO_PROD, IV.ID_PRODUTO, P.COD_UNIDADE, "
                                           "sum(IV.QUANTIDADE), %1, sum(IV.TOTAL_UNITARIO), G.DESCRICAO "
                                           "from ITEM_VENDA IV join VENDA V on V.ID_CONTROLE = IV.ID_CONTROLE "
                                           "join PRODUTO P on P.ID_PRODUTO = IV.ID_PRODUTO "
                                           "join GRUPO G on G.COD_GRUPO = P.COD_GRUPO")
                                .arg(unitario(QStringLiteral("IV.TOTAL_UNITARIO"), QStringLiteral("IV.QUANTIDADE"))),
                            false);
    periodo(venda, periodoVenda(f), f);
    statusVenda(venda, f);
    cliente(venda, f, QStringLiteral("V.CODIGO_CLI"));
    grupo(venda, f);
    funcionario(venda, f, QStringLiteral("V.ID_FUNCIONARIO"));
    venda.agrupar(QStringLiteral("P.REFERENCIA, IV.DESCRICAO_PROD, IV.ID_PRODUTO, P.COD_UNIDADE, G.DESCRICAO"));

    // Column 8 is the group and column 1 the reference. Sorting by group first keeps a group's
    // rows together for the grouped template.
    return unir(os, comVendas(f) ? &venda : nullptr, f.porGrupo ? QStringLiteral("8, 1") : QStringLiteral("1"));
}

// Serves both own services and those of third parties, which differ in the item type bound into
// the text, 'S' or 'A'. There is no sale part, and the columns are those of produtos without the
// group.
Consulta servicos(const Filtros &f)
{
    const bool terceiros = f.item == Item::Terceiros;
    ConsultaRelatorio os(QStringLiteral("select I.REFERENCIA, I.DESCPRODUTO, I.PRODUTO, I.UNIDADE, sum(I.QUANT) as QUANT, "
                                        "%1 as VALOR_UNITARIO, sum(I.TOTAL) as VALOR_TOTAL "
                                        "from ITENSERV I join ORDESERV O on O.NUMOS = I.NUMOS "
                                        "left join VEICULO VE on VE.CHAVE = O.ID_VEICULO "
                                        "where I.TIPO = '%2' and I.SERVICO = 'S'")
                             .arg(unitario(QStringLiteral("I.TOTAL"), QStringLiteral("I.QUANT")),
                                  terceiros ? QStringLiteral("A") : QStringLiteral("S")));
    periodo(os, periodoOS(f), f);
    avulsa(os, f);
    funcionario(os, f, QStringLiteral("I.FUNCIONARIO"));
    cliente(os, f, QStringLiteral("O.CLIENTE"));
    statusOS(os, f);
    // The vehicle filter applies to third-party services only; for own services the equipment,
    // model and brand texts have no effect.
    if (terceiros)
        veiculo(os, f);
    os.agrupar(QStringLiteral("I.REFERENCIA, I.DESCPRODUTO, I.PRODUTO, I.UNIDADE"));
    return unir(os, nullptr, QStringLiteral("1"));
}

// One row per order with a travelled distance above 0; a null distance is left out as well. The
// employee is matched against O.FUNCIONARIO_LOC of the order, since no items are joined.
Consulta locomocao(const Filtros &f)
{
    ConsultaRelatorio os(QStringLiteral("select O.NUMOS, O.DATAEMISSAO, O.LOCOMOCAO, O.KM_LOCOMOCAO, O.VALOR_LOCOMOCAO "
                                        "from ORDESERV O where O.KM_LOCOMOCAO > 0"));
    periodo(os, periodoOS(f), f);
    avulsa(os, f);
    funcionario(os, f, QStringLiteral("O.FUNCIONARIO_LOC"));
    cliente(os, f, QStringLiteral("O.CLIENTE"));
    statusOS(os, f);
    return unir(os, nullptr, QStringLiteral("1"));
}

} // namespace

// The first switch returns for the two order listings, and ProdutoServico goes on to the second,
// where Locomocao reaches the last return. The switches have no default, so a compiler can warn
// about an enum value that is not handled. Services and third-party services share a dataset name
// but not a template.
Escolha escolher(const Filtros &f)
{
    const QString produtosServicos = QStringLiteral("RELATÓRIO DE PRODUTOS E SERVIÇOS");
    switch (f.tipo) {
    case Tipo::Resumido:
        return {QStringLiteral("RelOrdemServicoResumido.fr3"), QStringLiteral("frxDBResumido"),
                f.vendas ? QStringLiteral("RELATÓRIO DE ORDENS DE SERVIÇOS E VENDAS")
                         : QStringLiteral("RELATÓRIO DE ORDENS DE SERVIÇOS")};
    case Tipo::Detalhado:
        return {QStringLiteral("RelOrdemServicoDetalhado.fr3"), QStringLiteral("frxDBDetalhado"),
                f.vendas ? QStringLiteral("RELATÓRIO DE ORDENS DE SERVIÇOS E VENDAS - DETALHADO")
                         : QStringLiteral("RELATÓRIO DE ORDENS DE SERVIÇOS - DETALHADO")};
    case Tipo::ProdutoServico: break;
    }
    switch (f.item) {
    case Item::Produtos:
        return {f.porGrupo ? QStringLiteral("RelOrdemServicoProdutoGrupo.fr3") : QStringLiteral("RelOrdemServicoProduto.fr3"),
                QStringLiteral("frxDBProduto"), produtosServicos};
    case Item::Servicos:
        return {QStringLiteral("RelOrdemServicoServico.fr3"), QStringLiteral("frxDBServico"), produtosServicos};
    case Item::Terceiros:
        return {QStringLiteral("RelOrdemServicoServicoTerceiro.fr3"), QStringLiteral("frxDBServico"), produtosServicos};
    case Item::Locomocao: break;
    }
    return {QStringLiteral("RelOrdemServicoLocomocao.fr3"), QStringLiteral("frxDBLocacao"), produtosServicos};
}

Consulta montar(const Filtros &f)
{
    switch (f.tipo) {
    case Tipo::Resumido: return resumido(f);
    case Tipo::Detalhado: return detalhado(f);
    case Tipo::ProdutoServico: break;
    }
    switch (f.item) {
    case Item::Produtos: return produtos(f);
    case Item::Servicos:
    case Item::Terceiros: return servicos(f);
    case Item::Locomocao: break;
    }
    return locomocao(f);
}

// The names are matched to the query by position, because the sale part's columns carry other
// names or none. Each list must follow its select column by column; SERVICO_1 and TIPO_1 keep
// repeated names apart.
QStringList campos(const Filtros &f)
{
    // Splits at single spaces, so a literal continued on the next line needs its trailing space,
    // and a doubled space would produce an empty field name.
    auto lista = [](const char *nomes) { return QString::fromLatin1(nomes).split(u' '); };
    switch (f.tipo) {
    case Tipo::Resumido:
        return lista("TIPO NUMOS DATAEMISSAO DATAENTREGA NOME_CLI DESCRICAO MODELO SERVICO TOTAL_PRODUTO TERCEIRO "
                     "DESCONTO TOTAL");
    case Tipo::Detalhado:
        return lista("TIPO NUMOS TIPO_PRODUTO DATAEMISSAO DATAENTREGA RESPONSAVEL LOCOMOCAO KM_LOCOMOCAO "
                     "VALOR_LOCOMOCAO TOTAL_PRODUTO SERVICO TOTAL NOME_CLI DESCRICAO COR KM MODELO SERVICO_1 DESCONTO "
                     "TERCEIRO QUANT VALOR TOTAL_ITEM REFERENCIA DESCPRODUTO PRODUTO TIPO_1 UNIDADE NOME_FUNCIONARIO "
                     "TELEFO_CLI CELULAR_CLI");
    case Tipo::ProdutoServico: break;
    }
    switch (f.item) {
    case Item::Produtos: return lista("REFERENCIA DESCPRODUTO PRODUTO UNIDADE QUANT VALOR_UNITARIO VALOR_TOTAL GRUPO");
    case Item::Servicos:
    case Item::Terceiros: return lista("REFERENCIA DESCPRODUTO PRODUTO UNIDADE QUANT VALOR_UNITARIO VALOR_TOTAL");
    case Item::Locomocao: break;
    }
    return lista("NUMOS DATAEMISSAO LOCOMOCAO KM_LOCOMOCAO VALOR_LOCOMOCAO");
}

// Names match in any case, so "Periodo" and "PERIODO" get the same answer. nullopt means that the
// name is not answered here, which differs from answering with an empty text.
std::optional<QVariant> valor(const Valores &v, const QString &nome)
{
    const QString n = nome.toUpper();
    if (n == u"FANTASIA")
        return v.fantasia;
    if (n == u"ORDEM")
        return v.ordem;
    if (n == u"PERIODO")
        return v.periodo;
    if (n == u"FUNCIONARIO") {
        if (v.funcionario.isEmpty())
            return std::nullopt;
        return QStringLiteral("Funcionário : ") + v.funcionario;
    }
    if (n == u"TITULO")
        return v.titulo;
    if (n == u"STATUS")
        return QStringLiteral("Status : ") + v.tipo;
    return std::nullopt;
}

} // namespace relatorios::os
