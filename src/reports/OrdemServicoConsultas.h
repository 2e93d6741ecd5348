#pragma once
// The service-order reports without widgets: which template and dataset the
// form's choices print through, the query of each report type (the order
// part and, where asked, the counter-sale part after it) and the values the
// templates ask for.
//
//   os::Filtros f;  f.tipo = os::Tipo::Resumido;  f.vendas = true; ...
//   const os::Escolha e = os::escolher(f);   // "RelOrdemServicoResumido.fr3", "frxDBResumido"
//   const os::Consulta c = os::montar(f);    // sql + bound parameters

#include "reports/LinhasModelo.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace relatorios::os {

// The items of the form's radio groups and list, in their order.
enum class Tipo { Resumido, Detalhado, ProdutoServico };
enum class Item { Produtos, Servicos, Terceiros, Locomocao };
enum class Status { Todas, Aberta, Finalizada, Orcamento };
enum class Avulsa { Nao, Sim, Todas };
enum class Ordem { NumeroOS, DataEmissao, DataEntrega, NomeCliente };

struct Filtros {
    Tipo tipo = Tipo::Resumido;
    Item item = Item::Produtos;
    bool porGrupo = false;
    Status status = Status::Todas;
    bool vendas = false;
    Avulsa avulsa = Avulsa::Todas;
    Ordem ordem = Ordem::NumeroOS;
    QDate inicial, final_;
    // The texts as typed; a filter takes part when its text, trimmed, is not
    // empty. Codes are bound as whole numbers, vehicle texts unchanged.
    QString cliente, equipamento, modelo, marca, grupo, funcionario, servico;
};

// What the choices print: the template file, the dataset it reads, TITULO.
struct Escolha {
    QString arquivo;
    QString conjunto;
    QString titulo;
};
// Needs no period (the designer opens on the same file).
Escolha escolher(const Filtros &filtros);

using Consulta = ConsultaModelo;
Consulta montar(const Filtros &filtros);

// The fields of the dataset of each report type, in the order of the query.
QStringList campos(const Filtros &filtros);

// The values the templates ask for; FANTASIA is read once per print.
struct Valores {
    QString fantasia;
    QString ordem;        // caption of the chosen order, also when the order does not apply
    QString periodo;      // "Período : <inicial> até <final>", the texts as shown
    QString funcionario;  // the employee's name; empty: FUNCIONARIO is not answered
    QString titulo;
    QString tipo;         // caption of the chosen report type, for STATUS
};
std::optional<QVariant> valor(const Valores &valores, const QString &nome);

} // namespace relatorios::os
