/*
 * Validates what is typed in the three entry groups, turns it into order lines and keeps the list
 * with its positions and totals. An entry normally passes its validar function, becomes a LinhaOS
 * through the matching static builder and enters the list with inserir; a product already listed
 * can be merged instead. A line has two places: its index in m_linhas, which methods take as
 * argument, and its ORDEM, which inserting and moving change. New lines go to the end of the
 * vector whatever their ORDEM. Removing a line renumbers the rest by index.
 */
#include "sales/os/ItensOS.h"

#include "util/untBiblioteca.h"

#include <algorithm>
#include <numeric>

using qel::Money;

namespace vendas {

namespace {

bool vazio(const QString &texto)
{
    return AllTrim(texto).isEmpty();
}

// The last failing check wins: the checks come in the group's focus order.
void conferir(Validacao &v, bool falha, CampoEntrada campo, bool obrigatorio = true)
{
    // A passing check leaves earlier results alone, so a later success never hides a failure. With
    // obrigatorio false the focus moves but the entry stays valid.
    if (!falha)
        return;
    v.foco = campo;
    if (obrigatorio)
        v.valida = false;
}

void preencherUsuario(LinhaOS &linha, const UsuarioLinha &usuario)
{
    linha.idUsuario = usuario.id;
    linha.nomeUsuario = usuario.nome;
}

} // namespace

Validacao validarProduto(const EntradaProduto &entrada)
{
    // Starts valid and lets the checks below take that away. With quantity 0 and no code, both
    // checks fail and the focus ends on Codigo, the later one.
    Validacao v{true, CampoEntrada::Nenhum};
    conferir(v, entrada.quant <= Money(), CampoEntrada::Quantidade);
    conferir(v, entrada.valor <= Money(), CampoEntrada::Valor);
    conferir(v, vazio(entrada.funcionario), CampoEntrada::Funcionario);
    conferir(v, vazio(entrada.codigo), CampoEntrada::Codigo);
    if (v.valida)
        v.foco = CampoEntrada::Nenhum;
    return v;
}

Validacao validarServico(const EntradaServico &entrada)
{
    Validacao v{true, CampoEntrada::Nenhum};
    conferir(v, entrada.quant <= Money(), CampoEntrada::Quantidade);
    // A service may cost nothing, so this check moves the focus without refusing the line. With
    // quantity 0 and value 0 the line is refused for its quantity, yet the focus goes to Valor.
    conferir(v, entrada.valor <= Money(), CampoEntrada::Valor, false);
    conferir(v, vazio(entrada.funcionario), CampoEntrada::Funcionario);
    conferir(v, vazio(entrada.descricao), CampoEntrada::Descricao);
    // Needed because the optional value check may have set a focus on an entry that is valid; a
    // valid result always carries Nenhum.
    if (v.valida)
        v.foco = CampoEntrada::Nenhum;
    return v;
}

Validacao validarTerceiro(const EntradaTerceiro &entrada)
{
    // An outsourced service has no quantity field, so only the value, which is optional, and three
    // required texts are checked.
    Validacao v{true, CampoEntrada::Nenhum};
    conferir(v, entrada.valor <= Money(), CampoEntrada::Valor, false);
    conferir(v, vazio(entrada.funcionario), CampoEntrada::Funcionario);
    conferir(v, vazio(entrada.fornecedor), CampoEntrada::Fornecedor);
    conferir(v, vazio(entrada.descricao), CampoEntrada::Descricao);
    if (v.valida)
        v.foco = CampoEntrada::Nenhum;
    return v;
}

int ordemDe(Money ordem)
{
    // Zero means "no position" to inserir, which then appends the line.
    if (ordem <= Money())
        return 0;
    // Integer division drops the decimals: 2.9 gives 2, and 0.5 gives 0, the same as no position.
    // The cap of 1000000 keeps the result within an int.
    const qint64 inteiro = ordem.units() / Money::kScale;
    return int(std::min<qint64>(inteiro, 1000000));
}

LinhaOS ItensOS::linhaProduto(const EntradaProduto &entrada, const Pessoa &funcionario, const UsuarioLinha &usuario)
{
    LinhaOS linha;
    linha.tipo = QLatin1String(kLinhaProduto);
    linha.servico = QStringLiteral("N");
    // Stored trimmed, because linhaDoProduto trims the code it looks for and then compares
    // exactly.
    linha.produto = AllTrim(entrada.codigo);
    linha.descricao = entrada.descricao;
    linha.referencia = entrada.referencia;
    linha.unidade = entrada.unidade;
    linha.quant = entrada.quant;
    linha.valor = entrada.valor;
    linha.total = Money::product(entrada.quant, entrada.valor);
    linha.funcionario = funcionario.codigo;
    // A name that matched no employee leaves a null code, and the name is then left out too, so
    // the line never shows a person it does not reference.
    linha.executante = funcionario.codigo.isNull() ? QString() : funcionario.nome;
    preencherUsuario(linha, usuario);
    return linha;
}

LinhaOS ItensOS::linhaServico(const EntradaServico &entrada, const Pessoa &funcionario, const UsuarioLinha &usuario)
{
    LinhaOS linha;
    linha.tipo = QLatin1String(kLinhaServico);
    linha.servico = QStringLiteral("S");
    // Services carry the fixed code "1" instead of a product's own; tipo is what tells them from a
    // product with that code.
    linha.produto = QStringLiteral("1");
    linha.descricao = entrada.descricao;
    linha.referencia = entrada.referencia;
    linha.quant = entrada.quant;
    linha.valor = entrada.valor;
    linha.total = Money::product(entrada.quant, entrada.valor);
    linha.funcionario = funcionario.codigo;
    linha.executante = funcionario.codigo.isNull() ? QString() : funcionario.nome;
    linha.idServico = entrada.idServico;
    preencherUsuario(linha, usuario);
    return linha;
}

LinhaOS ItensOS::linhaTerceiro(const EntradaTerceiro &entrada, const Pessoa &funcionario, const Pessoa &fornecedor,
                               const UsuarioLinha &usuario)
{
    LinhaOS linha;
    linha.tipo = QLatin1String(kLinhaTerceiro);
    linha.servico = QStringLiteral("S");
    linha.produto = QStringLiteral("0");
    linha.descricao = entrada.descricao;
    linha.referencia = entrada.referencia;
    // The entry has no quantity, so one is supplied to make QUANT x VALOR agree with the total: a
    // value of 80 gives 1 x 80. A value of 0 gets quantity 0.
    linha.quant = entrada.valor > Money() ? Money::fromWhole(1) : Money();
    linha.valor = entrada.valor;
    linha.total = entrada.valor;
    linha.funcionario = funcionario.codigo;
    linha.fornecedor = fornecedor.codigo;
    // The supplier is shown as the one who did the work, although the employee's code is stored as
    // well.
    linha.executante = fornecedor.codigo.isNull() ? QString() : fornecedor.nome;
    preencherUsuario(linha, usuario);
    return linha;
}

int ItensOS::linhaDoProduto(const QString &codigo) const
{
    const QString procurado = AllTrim(codigo);
    for (int i = 0; i < tamanho(); ++i) {
        // The kind is checked along with the code, since service lines hold "1" and would
        // otherwise be taken for product 1.
        if (m_linhas[size_t(i)].ehProduto() && m_linhas[size_t(i)].produto == procurado)
            return i;
    }
    return -1;
}

void ItensOS::mesclarProduto(int linha, const EntradaProduto &entrada, const Pessoa &funcionario,
                             const UsuarioLinha &usuario)
{
    LinhaOS &l = m_linhas.at(size_t(linha));
    // An employee who was not found leaves the line's earlier one in place.
    if (!funcionario.codigo.isNull()) {
        l.funcionario = funcionario.codigo;
        l.executante = funcionario.nome;
    }
    // Quantity and total must both be updated before the unit value is derived from them. A line
    // of 2 at 10 merged with 3 at 20 becomes quantity 5, total 20 + 60 = 80 and unit value 16.
    l.quant += entrada.quant;
    l.total += Money::product(entrada.quant, entrada.valor);
    l.valor = Money::quotient(l.total, l.quant);
    l.produto = AllTrim(entrada.codigo);
    l.descricao = entrada.descricao;
    l.referencia = entrada.referencia;
    l.unidade = entrada.unidade;
    l.tipo = QLatin1String(kLinhaProduto);
    l.servico = QStringLiteral("N");
    preencherUsuario(l, usuario);
}

int ItensOS::inserir(LinhaOS linha, int ordem)
{
    if (ordem > 0) {
        // Room is made before the new line is in the list, so the line itself is not shifted. With
        // positions 1, 2, 3 and ordem 2, the old lines become 1, 3, 4 and the new one takes 2, at
        // index 3.
        AbrirPosicao(ordem);
        linha.ordem = ordem;
    } else {
        linha.ordem = tamanho() + 1;
    }
    m_linhas.push_back(std::move(linha));
    return tamanho() - 1;
}

std::vector<size_t> ItensOS::porOrdem() const
{
    // Sorts indexes rather than lines, so the list keeps its own order. The stable sort leaves
    // lines with equal ORDEM in list order.
    std::vector<size_t> indices(m_linhas.size());
    std::iota(indices.begin(), indices.end(), size_t(0));
    std::stable_sort(indices.begin(), indices.end(),
                     [this](size_t a, size_t b) { return m_linhas[a].ordem < m_linhas[b].ordem; });
    return indices;
}

void ItensOS::AbrirPosicao(int n)
{
    const int c = tamanho();
    if (c < 2 || n < 1 || n > c)
        return;
    // Positions are ranks in ORDEM sequence, taken before anything changes. The lines from rank n
    // on get fresh consecutive values, which also separates duplicates among them: ORDEM 1, 2, 2
    // opened at 2 becomes 1, 3, 4.
    const std::vector<size_t> ordem = porOrdem();
    for (int posicao = c; posicao >= n; --posicao)
        m_linhas[ordem[size_t(posicao - 1)]].ordem = posicao + 1;
}

void ItensOS::RenumerarItens()
{
    // As listed (the grid's order), whatever the positions were before.
    for (size_t i = 0; i < m_linhas.size(); ++i)
        m_linhas[i].ordem = int(i) + 1;
}

void ItensOS::trocar(int de, int para)
{
    // As the old form did: k -> 0, the neighbour -> k, 0 -> the neighbour's
    // place, each line found by its ORDEM from the top.
    auto achar = [this](int ordem) -> LinhaOS * {
        for (LinhaOS &l : m_linhas) {
            if (l.ordem == ordem)
                return &l;
        }
        return nullptr;
    };
    // Zero is a temporary mark that keeps the two lines apart while both would hold the same
    // ORDEM; it relies on no other line having 0. Moving 3 up to 2 goes 3 to 0, 2 to 3, then 0 to
    // 2.
    if (LinhaOS *l = achar(de))
        l->ordem = 0;
    if (LinhaOS *l = achar(para))
        l->ordem = de;
    if (LinhaOS *l = achar(0))
        l->ordem = para;
}

bool ItensOS::subir(int linha)
{
    if (linha < 0 || linha >= tamanho())
        return false;
    // The argument is an index in the list, while the swap works on ORDEM, so the position is
    // looked up first. The line moves in the order but keeps its index.
    const int k = at(linha).ordem;
    if (k <= 1)
        return false;
    trocar(k, k - 1);
    return true;
}

bool ItensOS::descer(int linha)
{
    if (linha < 0 || linha >= tamanho())
        return false;
    const int k = at(linha).ordem;
    // The last position equals the number of lines, so there is no neighbour below to swap with.
    if (k == tamanho())
        return false;
    trocar(k, k + 1);
    return true;
}

LinhaOS ItensOS::remover(int linha)
{
    // Copied before the erase, which would invalidate a reference. An index out of range throws
    // here, before the list is touched.
    LinhaOS removida = m_linhas.at(size_t(linha));
    m_linhas.erase(m_linhas.begin() + linha);
    RenumerarItens();
    return removida;
}

void ItensOS::alterarQuantidade(int linha, Money quant)
{
    LinhaOS &l = m_linhas.at(size_t(linha));
    l.quant = quant;
    // Computed after the new quantity is stored, since nTotal reads it from the line.
    l.total = l.nTotal();
}

void ItensOS::alterarValor(int linha, Money valor)
{
    LinhaOS &l = m_linhas.at(size_t(linha));
    l.valor = valor;
    l.total = l.nTotal();
}

TotaisOS ItensOS::CalcularTotais(Money descontoProduto, Money descontoServico, Money locomocao) const
{
    TotaisOS t;
    for (const LinhaOS &l : m_linhas) {
        // Uses quantity times unit value, not the stored total, so the sums follow what the line
        // currently holds.
        const Money valor = l.nTotal();
        t.total += valor;
        if (l.tipo == QLatin1String(kLinhaServico))
            t.servicos += valor;
        else if (l.tipo == QLatin1String(kLinhaTerceiro))
            t.terceiros += valor;
        else
            t.produtos += valor;
    }
    // The discounts reduce only the order total; the sums by kind stay gross. Products 100,
    // services 50, product discount 10 and travel 20 give produtos 100 and total 160. A discount
    // of 0 or less is ignored.
    if (descontoProduto > Money())
        t.total -= descontoProduto;
    if (descontoServico > Money())
        t.total -= descontoServico;
    t.total += locomocao;
    return t;
}

QString registroAuditoria(const QString &numeroOS, const LinhaOS &linha)
{
    // Order "57" with product "12" and description "Filtro" gives " OS -> 57  12-Filtro", with a
    // leading space and two spaces before the code.
    return QStringLiteral(" OS -> ") + numeroOS + QStringLiteral("  ") + linha.produto + QLatin1Char('-')
        + linha.descricao;
}

} // namespace vendas
