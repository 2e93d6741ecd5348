#pragma once
// TfrmReportBalancoProduto: the products' book stock and its value (plain or
// with purchase and sale values), and the products below their minimum stock.

#include "kit/impressao/FonteRelatorio.h"

class TfrmReportBalancoProduto : public relatorios::FormRelatorio {
    Q_OBJECT
public:
    using FormRelatorio::FormRelatorio;

    // Ordem 0 "Código", 1 "Referência", 2 "Locação", 3 "Descrição do Produto",
    // 4 "Grupo", 5 "Estoque"; Agrupar 0 none, 1 by group (it only sorts).
    void ImprimirBalanco(const QString &Produto, const QString &Grupo, int Ordem, int Agrupar, bool Detalhado,
                         bool EstoquePositivo);
    void ImprimirAbaixoMinimo(const QString &Produto, const QString &Grupo, int Ordem, int Agrupar);

    static relatorios::ConsultaRelatorio consultaBalanco(const QString &produto, const QString &grupo, int ordem,
                                                         int agrupar, bool positivo);
    static relatorios::ConsultaRelatorio consultaDetalhada(const QString &produto, const QString &grupo, int ordem,
                                                           bool positivo);
    static relatorios::ConsultaRelatorio consultaAbaixoMinimo(const QString &produto, const QString &grupo, int ordem,
                                                              int agrupar);
};
