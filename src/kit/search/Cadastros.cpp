/*
 * Holds one process-wide set of callbacks that open forms, plus one that answers whether rows may
 * be added, so a window can open a form without knowing its class. The registering functions store
 * a callable, and the opening ones look it up and run it with the caller's arguments. A slot still
 * empty at that moment ends in a notice and false, so registration has to come before the first
 * opening that relies on it. Registering again replaces the earlier callable.
 */
#include "kit/search/Cadastros.h"

#include "platform/widgets/Messages.h"

#include <QHash>

namespace search {

namespace {

struct Registro {
    QHash<QString, AbridorCadastro> cadastros;
    AbridorVeiculo veiculo;
    AbridorHistorico historico;
    AbridorHistoricoCliente historicoCliente;
    AbridorRelatorioTitulos relatorioTitulos;
    PermissaoInclusao permissao;
};

Registro &registro()
{
    // Built on the first call, so code that registers during static initialisation already finds
    // it constructed.
    static Registro r;
    return r;
}

QString chaveNormal(const QString &chave)
{
    // Every access by key or table name passes through here, so " cliente " and "CLIENTE" meet in
    // the same entry.
    return chave.trimmed().toUpper();
}

void indisponivel(QWidget *parent)
{
    qel::msg::information(QString::fromUtf8(kFuncaoIndisponivel), parent);
}

// Runs the opener; without one, says that the function is not there yet.
// The opener is a copy: a form may register further openers while it runs.
template <class Abridor, class... Argumentos>
bool abrirOuAvisar(const Abridor abridor, QWidget *parent, const Argumentos &...argumentos)
{
    if (!abridor) {
        indisponivel(parent);
        return false;
    }
    // True means only that the opener ran: a form whose deveExibir() is false was never shown, yet
    // the caller still gets true.
    abridor(parent, argumentos...);
    return true;
}

} // namespace

void registrarCadastro(const QString &chave, AbridorCadastro abridor)
{
    registro().cadastros.insert(chaveNormal(chave), std::move(abridor));
}

void removerCadastro(const QString &chave)
{
    registro().cadastros.remove(chaveNormal(chave));
}

bool cadastroRegistrado(const QString &chave)
{
    return registro().cadastros.contains(chaveNormal(chave));
}

bool AbrirCadastro(QWidget *parent, const QString &chave, const QString &operacao, const QString &codigo)
{
    // value() gives an empty function for an unknown key and adds no entry, which leads to the
    // notice.
    return abrirOuAvisar(registro().cadastros.value(chaveNormal(chave)), parent, operacao, codigo);
}

void registrarInclusaoVeiculo(AbridorVeiculo abridor)
{
    registro().veiculo = std::move(abridor);
}

bool AbrirInclusaoVeiculo(QWidget *parent, const QString &codigoCliente)
{
    return abrirOuAvisar(registro().veiculo, parent, codigoCliente);
}

void registrarHistoricoProduto(AbridorHistorico abridor)
{
    registro().historico = std::move(abridor);
}

bool AbrirHistoricoProduto(QWidget *parent, const QString &codigoProduto, const QString &descricaoProduto)
{
    return abrirOuAvisar(registro().historico, parent, codigoProduto, descricaoProduto);
}

void registrarHistoricoCliente(AbridorHistoricoCliente abridor)
{
    registro().historicoCliente = std::move(abridor);
}

bool AbrirHistoricoCliente(QWidget *parent, const QString &codigoCliente)
{
    return abrirOuAvisar(registro().historicoCliente, parent, codigoCliente);
}

void registrarRelatorioTitulos(AbridorRelatorioTitulos abridor)
{
    registro().relatorioTitulos = std::move(abridor);
}

bool AbrirRelatorioTitulos(QWidget *parent, bool receber, const QString &dataInicial, const QString &dataFinal,
                           const QString &codigoParte)
{
    return abrirOuAvisar(registro().relatorioTitulos, parent, receber, dataInicial, dataFinal, codigoParte);
}

void definirPermissaoInclusao(PermissaoInclusao permissao)
{
    registro().permissao = std::move(permissao);
}

bool inclusaoPermitida(const QString &tabela)
{
    const PermissaoInclusao &permissao = registro().permissao;
    // The first test matters: calling an empty std::function throws std::bad_function_call.
    return permissao && permissao(chaveNormal(tabela));
}

} // namespace search
