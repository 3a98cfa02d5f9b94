// The till's printed texts: the opening, expense and supply/withdrawal slips,
// the movement report of a shift (48 or 70 columns) and the closing report.
// Every text is built as lines with their fonts first and printed afterwards
// through ImpressaoMini, which skips it when the station has no receipt
// printer.  A line of figures is built piece by piece (a code, a name, a
// caption, a moment, an amount), its text the pieces as printed one after
// the other; the pieces stay beside the text for the A4 report, which
// exports each in a cell of its own, and the receipt printer takes the
// texts alone.  All ids, dates and cash-account codes reach SQL bound; the
// grouped queries name every column they select in their GROUP BY or in an
// aggregate, so they also run under ONLY_FULL_GROUP_BY.  A report runs few
// statements, each prepared once on the till control's connection, and each
// reads the shift's rows through the indexes of its till and days: the
// cost of a report stays that of its shift as the history grows.  Which
// index, and in what order the tables are joined, is written in each
// statement (FORCE INDEX, STRAIGHT_JOIN) rather than left to the server's
// statistics: these differ from server to server and from day to day, and a
// plan that turned to a scan would read the whole history.

#include "sale/till/UControleCaixa.h"

#include "core/UString.h"
#include "core/uHelpers.h"
#include "devices/UCelulasExportacao.h"
#include "devices/UImpressaoMini.h"
#include "sale/till/UCaixaSQL.h"
#include "voza/base/VOZaUtilNumeros.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <utility>

using caixasql::Executar;
using caixasql::TConsultas;
using ImpressaoMini::TImpressao;

namespace {

// The site printed at the foot of the till texts: the setting ("InfoGeral",
// "SiteRodape"), empty by default, and then no footer is printed.
QString SiteRodape(QSqlDatabase con) {
  return GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("SiteRodape"), QString(), con).toString().trimmed();
}

TFonteMiniImpressora FonteTitulo() {
  TFonteMiniImpressora f;
  f.Alinhamento = Centralizado;
  f.Densidade = Expandido;
  f.Negrito = true;
  return f;
}

TFonteMiniImpressora FonteSecao() {
  TFonteMiniImpressora f;
  f.Alinhamento = Centralizado;
  f.Negrito = true;
  return f;
}

TFonteMiniImpressora FonteTotal() {
  TFonteMiniImpressora f;
  f.Negrito = true;
  return f;
}

QString Numero(Currency v) { return TCurrencyHelper::ToStrF(v, TFloatFormat::ffNumber, 2); }
QString Moeda(Currency v) { return TCurrencyHelper::ToStrF(v, TFloatFormat::ffCurrency, 2); }
QString DataHora(const QDateTime& d) {
  return FormatarDataHoraMascara(d, QStringLiteral("dd/mm/yyyy hh:nn:ss"), FormatoRegional());
}
QString Esq(const QString& t, const char* c, int n) { return PreencherEsquerda(t, QString::fromLatin1(c), n); }
QString Dir(const QString& t, const char* c, int n) { return PreencherDireita(t, QString::fromLatin1(c), n); }
QDateTime Segundos(QDateTime d) {
  d.setTime(QTime(d.time().hour(), d.time().minute(), d.time().second()));
  return d;
}

// A cash-account setting as a bound value: an empty setting names no
// account, so it binds NULL and matches no row.
QVariant Conta(const QString& codigo) {
  return codigo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(codigo);
}

// A line built piece by piece: its text is the pieces as printed (their
// blanks with them), one after the other, and each piece keeps its place and
// its cell beside it.
class TLinhaPecas {
 public:
  // A code, a name or a caption as printed: its cell is the text itself
  // without its blanks, a text whatever it reads like.
  TLinhaPecas& Texto(const QString& s) { return Peca(s, false, false); }
  // A column's caption right-aligned in its blanks, over the figures it heads.
  TLinhaPecas& Rotulo(const QString& s) { return Peca(s, true, false); }
  // A figure as printed, right-aligned in its blanks: a number cell of the
  // figure the text shows.
  TLinhaPecas& Figura(const QString& s) { return Peca(s, true, true); }
  // A date and time as printed: a date cell of the moment shown.
  TLinhaPecas& Data(const QString& s) { return Peca(s, false, true); }
  // Blanks between pieces, in the text only.
  TLinhaPecas& Espaco() {
    texto += u' ';
    return *this;
  }
  // An empty cell here, so that the pieces after it stand in the columns of
  // the lines they add up or sit under.
  TLinhaPecas& Vazia() {
    pecas.push_back({int(texto.size()), 0, false, {}});
    return *this;
  }

  QString texto;
  std::vector<TPecaLinhaCaixa> pecas;

 private:
  TLinhaPecas& Peca(const QString& s, bool direita, bool tipada) {
    const QString t = s.trimmed();
    int brancos = 0;
    while (!direita && !t.isEmpty() && s[brancos].isSpace()) ++brancos;
    TCelulaExportada celula{t, {}, {}};
    if (tipada) celula = CelulaDoTexto(t);
    pecas.push_back({int(texto.size()) + brancos, int(s.size()) - brancos, direita, celula});
    texto += s;
    return *this;
  }
};

// Lines of one text, W columns wide, and the pieces of each.
class TTexto {
 public:
  TTexto(int w, QString site) : W(w), Site(std::move(site)) {}
  void Add(const QString& t) { Add(t, std::nullopt); }
  void Add(const QString& t, const std::optional<TFonteMiniImpressora>& f) {
    linhas.push_back({t, f});
    pecas.emplace_back();
  }
  void Add(TLinhaPecas l, const std::optional<TFonteMiniImpressora>& f = std::nullopt) {
    linhas.push_back({l.texto, f});
    pecas.push_back(std::move(l.pecas));
  }
  QString Regra(char c) const { return QString(W, QLatin1Char(c)); }
  QString Centro(const QString& t) const { return Centralizar(t, QStringLiteral(" "), W, false); }
  // A caption and its amount at the right edge; the caption's cell after
  // coluna - 1 empty ones, so that the amount stands in the column coluna.
  // The amount takes the width it needs, a blank before it, however large
  // it is (R$ 13.549.999,88): the caption gives way, never the line's width.
  TLinhaPecas Total(const QString& rotulo, Currency v, int coluna) const {
    TLinhaPecas l;
    for (int i = 1; i < coluna; ++i) l.Vazia();
    const QString valor = Moeda(v);
    const int largura = valor.size() < 14 ? 14 : int(valor.size()) + 1;
    return l.Texto(Esq(rotulo.left(W - largura), " ", W - largura)).Figura(Esq(valor, " ", largura));
  }
  // texto in pieces of n characters, each line prefixo + piece.
  void Pedacos(const QString& prefixo, const QString& texto, int n) {
    for (qsizetype i = 0; i < texto.size(); i += n) Add(prefixo + texto.mid(i, n));
  }
  void Rodape() {
    if (Site.isEmpty()) return;
    Add(QStringLiteral(" "));
    Add(Centro(Site));
  }
  void Titulo(const QString& t) {
    Add(Regra('#'));
    Add(t, FonteTitulo());
    Add(Regra('#'));
  }

  const int W;
  QString Site;
  TImpressao linhas;
  std::vector<std::vector<TPecaLinhaCaixa>> pecas;  // of each line; none: the line is one piece
};

// The tables of the history as the report reads them, each by the index
// that serves it: movements by their day of emission, accounts by their
// origin or by their till and moment, the cash book by its till and moment,
// sales by their day, the items of a sale, the commissions of an account;
// and the registers beside them (people, tables) by their keys.
#define TARV_MOV_DIA "movimentacao m FORCE INDEX (IDX_Movimentacao_Emissao)"
#define TARV_CONTAS_ORIGEM(a) "contas " a " FORCE INDEX (IDX_Contas_Origem)"
#define TARV_CONTAS_CAIXA "contas c FORCE INDEX (IDX_Contas_Caixa)"
#define TARV_CONTAS_CANCELADAS "contas c FORCE INDEX (IDX_Contas_Cancelamento)"
#define TARV_LIVRO_CAIXA "livro_caixa l FORCE INDEX (IDX_LivroCaixa_Caixa)"
#define TARV_VENDAS_DIA(a) "vendas " a " FORCE INDEX (IDX_Vendas_Data)"
#define TARV_ITENS_VENDA "itens_vendas i FORCE INDEX (IDX_ItensVendas_Venda)"
#define TARV_COMISSOES_CONTA "comissoes cc FORCE INDEX (IDX_Comissoes_Conta)"

// The till text "<id> - <descricao>" of a till, empty when there is none.
const QString kTextoCaixa = QStringLiteral("(SELECT CONCAT(idCaixa, ' - ', descricao) FROM caixas WHERE idCaixa = ?)");

QString SemHistorico(const char* campo, const char* texto) {
  return QStringLiteral("LOCATE('%1', IFNULL(%2, '')) = 0").arg(QLatin1String(texto), QLatin1String(campo));
}

// The letter of a restaurant table kind (0 table, 1 account, 2 room, 3 delivery).
QString LetraQmc(const QVariant& tipo) {
  static const char* const letras[] = {"M", "C", "Q", "D"};
  const int t = tipo.toInt();
  return !tipo.isNull() && t >= 0 && t <= 3 ? QString::fromLatin1(letras[t]) : QString();
}

// The movement report of one shift, or the closing report (Fechamento).
class TRelatorioCaixa {
 public:
  TRelatorioCaixa(TConsultas& consultas, TSistemaOrigem sistema, TTipoImpressao ti, bool fechamento)
      : sql(consultas), so(sistema), a4(ti == TTipoImpressao::tiA4), fech(fechamento), t(a4 ? 70 : 48, QString()) {}

  // The text of the shift, its lines with their pieces in t.
  TImpressao Montar(int IdEntrada, const QDateTime& agora);
  std::vector<TLinhaCaixa> Linhas(int IdEntrada, const QDateTime& agora);

 private:
  void Cabecalho(const QSqlQuery& turno);
  void Vazia() { t.Add(fech ? QStringLiteral(" ") : QString()); }
  void TituloSecao(const QString& titulo) {
    if (fech)
      t.Add(titulo, FonteSecao());
    else
      t.Add(t.Centro(titulo));
  }
  // The total's amount in the column coluna of the lines it adds up.
  void LinhaTotal(const QString& rotulo, Currency v, bool negrito, int coluna = 1) {
    t.Add(t.Total(rotulo, v, coluna), fech && negrito ? std::optional(FonteTotal()) : std::nullopt);
  }
  // The rows of q, one line each, then (after a rule of "-" when asked) the
  // total line of the column valor, its amount in the column coluna.
  void Linhas(QSqlQuery& q, int valor, const std::function<TLinhaPecas(const QSqlQuery&, Currency)>& linha, bool regra,
              const QString& rotulo, int coluna);
  // A blank line, the title and "Meramente informativo", a rule of "=".
  void CabecalhoInformativo(const QString& titulo);
  void FormasPagamento();
  void LivroCaixa();
  void Transferencias();
  void Cancelamentos();
  void VendasVendedor();
  void Comissoes();
  void Servicos();
  QVariantList Periodo() const { return {ini, fim}; }
  // The values of a till and a period of emission or sale (DiasDoPeriodo):
  // the till, the days, the moments.
  QVariantList CaixaPeriodo() const { return {caixa, ini, fim, ini, fim}; }
  // The same after the end of the shift: what the shift sold is read as it
  // was at its end (an account cancelled after it still counts).
  QVariantList VendidoNoPeriodo() const { return QVariantList{fim} + CaixaPeriodo(); }
  // The seller of an item by the restaurant's commission kind.
  QString Vendedor() const {
    return tipoComissao == 1 || tipoComissao == 2 ? QStringLiteral("i.idVendedor") : QStringLiteral("v.idVendedor");
  }

  TConsultas& sql;
  TSistemaOrigem so;
  bool a4;
  bool fech;
  TTexto t;
  // The restaurant sections (transfers, listed cancellations, commissions, services).
  bool chef = false;
  int tipoComissao = 0;
  int tipoComissaoVenda = 0;  // the counter's: 2 by item, 3 shared go by the line's seller
  int caixa = 0;
  QDateTime ini, fim;
  QString sup, san, est, batE, batS;
  Currency totRecebimentos, totSuprimentos, totSangrias, totDespesas;
};

// The settings the report reads, asked for in its shift's statement: the
// footer site and the till's cash accounts, then the restaurant's commission
// kind and its listed cancellations, and the counter's commission kind (as
// GetConfig keeps them, group and key upper-cased).
const std::pair<const char*, const char*> kConfigRelatorio[] = {
    {"InfoGeral", "SiteRodape"},
    {"InfoGeral", "codContasCaixaSuprimento"},
    {"InfoGeral", "codContasCaixaSangria"},
    {"InfoGeral", "codContaCaixaEstorno"},
    {"InfoGeral", "codContasCaixaBatEntrada"},
    {"InfoGeral", "codContasCaixaBatSaida"},
    {"RVKM", "TipoComissao"},
    {"RVKM", "InformarCancelamentos"},
    {"InfoGeral", "TipoComissao"}};

QString SqlTurno() {
  QString configuracoes;
  for (std::size_t i = 0; i < std::size(kConfigRelatorio); ++i)
    configuracoes +=
        QStringLiteral(",\n  (SELECT valor FROM configuracoes WHERE grupo = ? AND chave = ?) AS Config%1").arg(i);
  return QStringLiteral("SELECT CONCAT(ao1.idOperador, ' - ', ao1.login) AS OperadorAbertura,\n"
                        "  IFNULL(CONCAT(ao2.idOperador, ' - ', ao2.login), '') AS OperadorFechamento,\n"
                        "  CONCAT(c.idCaixa, ' - ', c.descricao) AS Caixa, c.idCaixa,\n"
                        "  eo.dtHrEntrada, eo.dtHrSaida") +
         configuracoes +
         QStringLiteral("\nFROM entrada_operadores eo\n"
                        "  INNER JOIN caixas c ON (c.idCaixa = eo.idCaixa)\n"
                        "  INNER JOIN acesso_operadores ao1 ON (ao1.idOperador = eo.idOprAbertura)\n"
                        "  LEFT JOIN acesso_operadores ao2 ON (ao2.idOperador = eo.idOprFechamento)\n"
                        "WHERE eo.idEntradaOperador = ?");
}

TImpressao TRelatorioCaixa::Montar(int IdEntrada, const QDateTime& agora) {
  static const QString kSqlTurno = SqlTurno();
  QVariantList valores;
  for (const auto& [grupo, chave] : kConfigRelatorio)
    valores << QString::fromLatin1(grupo).toUpper() << QString::fromLatin1(chave).toUpper();
  valores << IdEntrada;
  QSqlQuery& turno = sql.Executar(kSqlTurno, valores);
  if (!turno.next()) throw Exception(QStringLiteral("O turno %1 do caixa não existe.").arg(IdEntrada));
  caixa = turno.value(3).toInt();
  ini = turno.value(4).toDateTime();
  fim = turno.value(5).isNull() ? Segundos(agora) : turno.value(5).toDateTime();
  // A setting without its row (or NULL) takes its default, as GetConfig answers it.
  const auto config = [&turno](int i, const QVariant& padrao) {
    const QVariant v = turno.value(6 + i);
    return v.isNull() ? padrao : v;
  };
  t.Site = config(0, QString()).toString().trimmed();
  sup = config(1, QString()).toString();
  san = config(2, QString()).toString();
  est = config(3, QString()).toString();
  batE = config(4, QString()).toString();
  batS = config(5, QString()).toString();
  if (so == TSistemaOrigem::soTarvCHEF) {
    tipoComissao = config(6, 0).toInt();
    chef = !fech || config(7, true).toBool();
  }
  tipoComissaoVenda = config(8, 0).toInt();

  Cabecalho(turno);
  FormasPagamento();
  LivroCaixa();
  if (chef) Transferencias();
  Cancelamentos();
  t.Add(QString());
  LinhaTotal(QStringLiteral("Total Geral:"), totRecebimentos + totSuprimentos - totSangrias - totDespesas, true);
  if (a4 && !fech) VendasVendedor();
  if (chef) {
    Comissoes();
    Servicos();
  }
  t.Rodape();
  return std::move(t.linhas);
}

std::vector<TLinhaCaixa> TRelatorioCaixa::Linhas(int IdEntrada, const QDateTime& agora) {
  const TImpressao texto = Montar(IdEntrada, agora);
  std::vector<TLinhaCaixa> r;
  r.reserve(texto.size());
  for (size_t i = 0; i < texto.size(); ++i) {
    TLinhaCaixa l{texto[i].Texto, std::move(t.pecas[i])};
    // A heading, a rule or a note: the line is one text piece.
    if (l.Pecas.empty() && !l.Texto.trimmed().isEmpty()) {
      const QString s = l.Texto.trimmed();
      const int brancos = int(l.Texto.indexOf(s));
      l.Pecas.push_back({brancos, int(l.Texto.size()) - brancos, false, {s, {}, {}}});
    }
    r.push_back(std::move(l));
  }
  return r;
}

void TRelatorioCaixa::Cabecalho(const QSqlQuery& turno) {
  const bool aberto = turno.value(5).isNull();
  const QString abertura = turno.value(0).toString();
  const QString fechamento = turno.value(1).toString();
  if (fech) {
    t.Titulo(QStringLiteral("FECHAMENTO DO CAIXA"));
  } else {
    t.Add(t.Regra('#'));
    t.Add(t.Centro(aberto ? QStringLiteral("MOVIMENTAÇÃO DO CAIXA ATUAL") : QStringLiteral("MOVIMENTAÇÃO DO CAIXA")));
    t.Add(t.Regra('#'));
  }
  const auto campo = [this](const char* rotulo, const QString& valor) {
    const QString r = QString::fromUtf8(rotulo);
    t.Add(TLinhaPecas().Texto(r).Texto(Esquerda(valor, t.W - int(r.size()))));
  };
  const auto data = [this](const char* rotulo, const QDateTime& d) {
    t.Add(TLinhaPecas().Texto(QString::fromUtf8(rotulo)).Data(DataHora(d)));
  };
  campo("Caixa: ", turno.value(2).toString());
  data("Data Abertura:   ", ini);
  if (fech || !aberto) data("Data Fechamento: ", turno.value(5).toDateTime());
  if (abertura == fechamento) {
    campo("Operador: ", abertura);
  } else {
    campo("Operador Abertura:   ", abertura);
    if (fech || !aberto) campo("Operador Fechamento: ", fechamento);
  }
}

// The figures of every payment type (listed with or without movement) in
// one statement: its sales of the period, read from the movements of the
// shift's days (their accounts by the movement), each by the type it was
// sold with (a later receipt in another type leaves the closed till's
// figures as they were); and from the till's
// cash-book rows of the period, grouped once, the receipts, the credit
// settlements, the cash-count differences and the reason of the first of
// them.  A row of the reversal account is a reversal, also when that account
// is the one of the cash-count differences: each row counts once.
QString SqlFormasPagamento() {
  const QString recebido = QStringLiteral(
      "NOT IFNULL(l.codContasCaixa IN (?, ?), FALSE)\n"
      "        AND (l.tipo = 'C' OR IFNULL(l.codContasCaixa = ?, FALSE))");
  const QString diferenca = QStringLiteral(
      "IFNULL(l.codContasCaixa IN (?, ?), FALSE)\n"
      "        AND NOT IFNULL(l.codContasCaixa = ?, FALSE)");
  const QString valor = QStringLiteral("IF(l.tipo = 'C', l.valor, -l.valor)");
  const QString credito = QStringLiteral("LOCATE('[PgCred]', IFNULL(l.historico, ''))");
  return QStringLiteral(
             "SELECT t.codTipoPg, t.descricao, COALESCE(v.Vendas, 0) AS Vendas,\n"
             "  COALESCE(l.Recebimentos, 0) AS Recebimentos, COALESCE(l.BaixaCredito, 0) AS BaixaCredito,\n"
             "  COALESCE(l.Diferenca, 0) AS Diferenca, lm.historico AS Motivo\n"
             "FROM tipo_pg t\n"
             "  LEFT JOIN (SELECT COALESCE(c.codTipoPgLancamento, c.codTipoPg) AS codTipoPg, SUM(c.valor) AS Vendas\n"
             "    FROM " TARV_MOV_DIA "\n"
             "      STRAIGHT_JOIN " TARV_CONTAS_ORIGEM("c") " ON (c.tpOrigem = 'MOV' AND c.idOrigem = m.idMovimentacao)\n"
             // What the shift sold stays as it was at its end: an account
             // cancelled since then is counted, its cancel is the later shift's.
             "    WHERE c.tpOrigem = 'MOV' AND (c.status <> 'C' AND m.stMov <> 'C' OR c.status = 'C' AND c.dtCancelamento > ?)\n"
             "      AND c.idCaixa = ? AND m.dtEmissao BETWEEN DATE(?) AND DATE(?)\n"
             "      AND ADDTIME(m.dtEmissao, m.hrEmissao) BETWEEN ? AND ?\n"
             "      AND ") +
         SemHistorico("c.historico", "RST:") +
         QStringLiteral(
             "\n    GROUP BY COALESCE(c.codTipoPgLancamento, c.codTipoPg)) v ON (v.codTipoPg = t.codTipoPg)\n"
             "  LEFT JOIN (SELECT l.codTipoPg,\n"
             "      SUM(IF(%1\n        AND %2 = 0, %3, 0)) AS Recebimentos,\n"
             "      SUM(IF(%1\n        AND %2 > 0, %3, 0)) AS BaixaCredito,\n"
             "      SUM(IF(%4, %3, 0)) AS Diferenca,\n"
             "      MIN(IF(%4, l.idLivroCaixa, NULL)) AS idMotivo\n"
             "    FROM " TARV_LIVRO_CAIXA "\n"
             "    WHERE l.idCaixa = ? AND l.dtLancamento BETWEEN ? AND ?\n"
             "    GROUP BY l.codTipoPg) l ON (l.codTipoPg = t.codTipoPg)\n"
             "  LEFT JOIN livro_caixa lm ON (lm.idLivroCaixa = l.idMotivo)\n"
             "ORDER BY t.codTipoPg")
             .arg(recebido, credito, valor, diferenca);
}

void TRelatorioCaixa::FormasPagamento() {
  static const QString kSql = SqlFormasPagamento();
  const QVariantList recebido{Conta(sup), Conta(batE), Conta(est)};
  const QVariantList diferenca{Conta(batE), Conta(batS), Conta(est)};
  QSqlQuery& q =
      sql.Executar(kSql, VendidoNoPeriodo() + recebido + recebido + diferenca + diferenca +
                             QVariantList{caixa, ini, fim});
  struct TForma {
    QString codigo, descricao, motivo;
    Currency vendas, recebimentos, credito, diferenca;
  };
  std::vector<TForma> formas;
  while (q.next())
    formas.push_back({q.value(0).toString(), q.value(1).toString(), q.value(6).toString(), MoedaDoBanco(q.value(2)),
                      MoedaDoBanco(q.value(3)), MoedaDoBanco(q.value(4)), MoedaDoBanco(q.value(5))});

  const auto inicioForma = [](const TForma& f) {
    return TLinhaPecas().Texto(Esq(f.codigo, "0", 2)).Espaco().Texto(Dir(f.descricao, " ", 20)).Espaco();
  };
  Vazia();
  t.Add(QStringLiteral("Vendas.:"));
  Vazia();
  Currency totVendas;
  for (const TForma& f : formas) {
    t.Add(inicioForma(f).Figura(Esq(Numero(f.vendas), " ", t.W - 24)));
    totVendas += f.vendas.RoundHalfAway(2);
  }
  t.Add(t.Regra('-'));
  LinhaTotal(QStringLiteral("Total vendas:"), totVendas, true, 2);

  Vazia();
  t.Add(QStringLiteral("Recebimentos.:"));
  Vazia();
  const int col1 = a4 ? 23 : 12, col2 = a4 ? 22 : 11;
  // The captions over the figures they head, the type's over its code and name.
  t.Add(TLinhaPecas()
            .Texto(Dir(QStringLiteral("FORMA RECEBIMENTO"), " ", 24))
            .Vazia()
            .Rotulo(Esq(QStringLiteral("V. RECEBIDO"), " ", col1))
            .Espaco()
            .Rotulo(Esq(QStringLiteral("V. CAIXA"), " ", col2)));
  Currency totCredito;
  for (const TForma& f : formas) {
    t.Add(inicioForma(f)
              .Figura(Esq(Numero(f.recebimentos), " ", col1))
              .Espaco()
              .Figura(Esq(Numero(f.recebimentos + f.diferenca), " ", col2)));
    if (f.diferenca != Currency()) {
      // The difference under the till's figure it is part of.
      t.Add(TLinhaPecas().Vazia().Texto(QStringLiteral("  Diferença ")).Vazia().Figura(Numero(f.diferenca)));
      if (f.motivo.trimmed() != QStringLiteral("Batimento Caixa:")) t.Pedacos(QStringLiteral("  "), f.motivo, t.W - 2);
    }
    totRecebimentos += (f.recebimentos + f.diferenca).RoundHalfAway(2);
    totCredito += f.credito.RoundHalfAway(2);
  }
  t.Add(t.Regra('-'));
  LinhaTotal(QStringLiteral("Total recebimentos:"), totRecebimentos, true, 3);
  t.Add(QString());
  LinhaTotal(QStringLiteral("Total baixa de crédito:"), totCredito, true, 3);
}

void TRelatorioCaixa::LivroCaixa() {
  QSqlQuery& q = sql.Executar(QStringLiteral("SELECT l.codContasCaixa, ao.nomeExibicao, l.dtLancamento, l.historico, l.tipo,\n"
                                             "  l.codTipoPg, t.descricao, l.valor\n"
                                             "FROM " TARV_LIVRO_CAIXA "\n"
                                             "  LEFT JOIN acesso_operadores ao ON (ao.idOperador = l.caixa)\n"
                                             "  LEFT JOIN tipo_pg t ON (t.codTipoPg = l.codTipoPg)\n"
                                             "WHERE l.idCaixa = ? AND l.dtLancamento BETWEEN ? AND ?\n  AND ") +
                                  SemHistorico("l.historico", "Pagamento C/Saldo") +
                                  QStringLiteral("\nORDER BY l.idLivroCaixa"),
                              {caixa, ini, fim});
  struct TLinhaPecasLivro {
    QString conta, operador, historico, tipo, codTipoPg, descricao;
    QDateTime data;
    Currency valor;
  };
  std::vector<TLinhaPecasLivro> lancamentos;
  while (q.next())
    lancamentos.push_back({q.value(0).toString(), q.value(1).toString(), q.value(3).toString(), q.value(4).toString(),
                           q.value(5).toString(), q.value(6).toString(), q.value(2).toDateTime(),
                           MoedaDoBanco(q.value(7))});

  const auto eh = [](const QString& conta, const QString& config) { return !config.isEmpty() && conta == config; };
  const auto secao = [&](const QString& titulo, const QString& rotulo, const auto& listado, bool historico) {
    t.Add(QString());
    TituloSecao(titulo);
    t.Add(t.Regra('='));
    Currency total;
    for (const TLinhaPecasLivro& l : lancamentos) {
      if (!listado(l)) continue;
      TLinhaPecas linha;
      linha.Texto(Dir(Esquerda(l.operador, 13), " ", 13)).Espaco().Data(DataHora(l.data)).Espaco();
      if (a4) linha.Texto(Esq(l.codTipoPg, "0", 2)).Espaco().Texto(Dir(l.descricao, " ", 18)).Espaco();
      t.Add(linha.Figura(Esq(Moeda(l.valor), " ", 14)));
      if (historico) t.Pedacos(QStringLiteral("  "), l.historico, t.W - 2);
      total += l.valor.RoundHalfAway(2);
    }
    LinhaTotal(rotulo, total, false, a4 ? 4 : 2);
    return total;
  };
  totSuprimentos = secao(QStringLiteral("SUPRIMENTOS"), QStringLiteral("Total suprimentos:"),
                         [&](const TLinhaPecasLivro& l) { return eh(l.conta, sup); }, false);
  totSangrias = secao(QStringLiteral("SANGRIAS"), QStringLiteral("Total sangrias:"),
                      [&](const TLinhaPecasLivro& l) { return eh(l.conta, san); }, false);
  totDespesas = secao(QStringLiteral("DESPESAS"), QStringLiteral("Total despesas:"),
                      [&](const TLinhaPecasLivro& l) {
                        return !eh(l.conta, san) && !eh(l.conta, est) && !eh(l.conta, batS) &&
                               l.tipo != QStringLiteral("C");
                      },
                      true);
}

void TRelatorioCaixa::Linhas(QSqlQuery& q, int valor, const std::function<TLinhaPecas(const QSqlQuery&, Currency)>& linha,
                             bool regra, const QString& rotulo, int coluna) {
  Currency total;
  while (q.next()) {
    const Currency v = MoedaDoBanco(q.value(valor));
    t.Add(linha(q, v));
    total += v.RoundHalfAway(2);  // the figure as the line prints it
  }
  if (regra) t.Add(t.Regra('-'));
  LinhaTotal(rotulo, total, false, coluna);
}

void TRelatorioCaixa::CabecalhoInformativo(const QString& titulo) {
  t.Add(QString());
  TituloSecao(titulo);
  TituloSecao(QStringLiteral("Meramente informativo"));
  t.Add(t.Regra('='));
}

void TRelatorioCaixa::Transferencias() {
  // Joins of many rows to one: every item appears once, in the order of its sale and line.
  QSqlQuery& q = sql.Executar(QStringLiteral("SELECT STRAIGHT_JOIN i.nome, q1.codMesaConta AS MesaContaDestino, q2.codMesaConta AS MesaContaOrigem,\n"
                                             "  i.vSubTotal, q1.tipo AS TipoQmcDestino, q2.tipo AS TipoQmcOrigem\n"
                                             "FROM " TARV_VENDAS_DIA("v1") "\n"
                                             "  INNER JOIN " TARV_ITENS_VENDA " ON (i.idVenda = v1.idVenda)\n"
                                             "  INNER JOIN qmc q1 FORCE INDEX (PRIMARY) ON (q1.idQmc = v1.idQmc)\n"
                                             "  INNER JOIN vendas v2 ON (v2.idVenda = i.idVendaOrigem)\n"
                                             "  INNER JOIN qmc q2 FORCE INDEX (PRIMARY) ON (q2.idQmc = v2.idQmc)\n"
                                             "WHERE v1.status <> 'C' AND i.cancelado = 'N' AND i.idVendaOrigem > 0\n"
                                             "  AND v1.dtVenda BETWEEN DATE(?) AND DATE(?) AND ADDTIME(v1.dtVenda, v1.hrVenda) BETWEEN ? AND ?\n"
                                             "ORDER BY i.idVenda, i.idItem"),
                              Periodo() + Periodo());
  CabecalhoInformativo(QStringLiteral("TRANSFERENCIAS"));
  const int nome = t.W - 29;
  Linhas(q, 3,
         [nome](const QSqlQuery& r, Currency v) {
           return TLinhaPecas()
               .Texto(QStringLiteral("O "))
               .Texto(Dir(LetraQmc(r.value(5)) + QStringLiteral(" ") + Esquerda(r.value(2).toString(), 4), " ", 6))
               .Texto(QStringLiteral("D "))
               .Texto(Dir(LetraQmc(r.value(4)) + QStringLiteral(" ") + Esquerda(r.value(1).toString(), 4), " ", 6))
               .Espaco()
               .Texto(Dir(Esquerda(r.value(0).toString(), nome), " ", nome))
               .Espaco()
               .Figura(Esq(Moeda(v), " ", 11));
         },
         false, QStringLiteral("Total transferências:"), 5);
}

void TRelatorioCaixa::Cancelamentos() {
  if (!chef) {
    // The sales cancelled in the shift, whenever they were sold.
    QSqlQuery& q = sql.Executar(QStringLiteral("SELECT COALESCE(SUM(c.valor), 0) AS Valor\n"
                                               "FROM " TARV_CONTAS_CANCELADAS " STRAIGHT_JOIN movimentacao m ON (m.idMovimentacao = c.idOrigem)\n"
                                               "WHERE c.tpOrigem = 'MOV' AND c.status = 'C' AND c.idCaixa = ?\n"
                                               "  AND c.dtCancelamento BETWEEN ? AND ?"),
                                {caixa, ini, fim});
    t.Add(QString());
    LinhaTotal(QStringLiteral("Cancelados(Meramente informativo):"), q.next() ? MoedaDoBanco(q.value(0)) : Currency(),
               false);
    return;
  }
  QSqlQuery& q = sql.Executar(QStringLiteral("SELECT STRAIGHT_JOIN i.nome, p.nomeFantasia, q.codMesaConta, i.vSubTotal, q.tipo AS TipoQmc\n"
                                             "FROM " TARV_VENDAS_DIA("v") "\n"
                                             "  INNER JOIN " TARV_ITENS_VENDA " ON (i.idVenda = v.idVenda)\n"
                                             "  INNER JOIN qmc q FORCE INDEX (PRIMARY) ON (q.idQmc = v.idQmc)\n"
                                             "  LEFT JOIN pessoas p FORCE INDEX (PRIMARY) ON (p.idPessoa = ") +
                                  Vendedor() +
                                  QStringLiteral(")\n"
                                                 "WHERE (i.cancelado = 'S' OR v.status = 'C') AND i.transferido = 'N'\n"
                                                 "  AND v.dtVenda BETWEEN DATE(?) AND DATE(?) AND ADDTIME(v.dtVenda, v.hrVenda) BETWEEN ? AND ?\n"
                                                 "ORDER BY i.idVenda, i.idItem"),
                              Periodo() + Periodo());
  CabecalhoInformativo(QStringLiteral("CANCELAMENTOS"));
  const int nome = t.W - 29;
  Linhas(q, 3,
         [nome](const QSqlQuery& r, Currency v) {
           return TLinhaPecas()
               .Texto(Dir(LetraQmc(r.value(4)) + QStringLiteral(" ") + Esquerda(r.value(2).toString(), 4), " ", 6))
               .Espaco()
               .Texto(Dir(Esquerda(r.value(1).toString(), 10), " ", 10))
               .Espaco()
               .Texto(Dir(Esquerda(r.value(0).toString(), nome), " ", nome))
               .Espaco()
               .Figura(Esq(Moeda(v), " ", 10));
         },
         false, QStringLiteral("Total cancelados:"), 3);
}

// The items of the movements of the shift's days, each movement with its
// one account (the first of the movement's sale accounts) found through the
// accounts' origin, and its sale and the sale's items through their keys;
// the statement names its tables in this order (SELECT STRAIGHT_JOIN).
const QString kItensMovimentados = QStringLiteral(
    "FROM " TARV_MOV_DIA "\n"
    "  INNER JOIN " TARV_CONTAS_ORIGEM("c") " ON (c.tpOrigem = 'MOV' AND c.idOrigem = m.idMovimentacao\n"
    "    AND c.idConta = (SELECT MIN(c1.idConta) FROM " TARV_CONTAS_ORIGEM("c1") "\n"
    "      WHERE c1.tpOrigem = 'MOV' AND c1.idOrigem = m.idMovimentacao))\n"
    "  INNER JOIN vendas v ON (v.idVenda = m.idVenda)\n"
    "  INNER JOIN " TARV_ITENS_VENDA " ON (i.idVenda = v.idVenda)\n");
// An emission or sale time is a time of day: the moment lies within its
// day, and the day, read through its index, bounds the rows to the period's.
const QString kContaValida = QStringLiteral(
    "  AND (c.status <> 'C' AND m.stMov <> 'C' OR c.status = 'C' AND c.dtCancelamento > ?) AND c.idCaixa = ?\n"
    "  AND m.dtEmissao BETWEEN DATE(?) AND DATE(?) AND ADDTIME(m.dtEmissao, m.hrEmissao) BETWEEN ? AND ?\n"
    "  AND LOCATE('RST:', IFNULL(c.historico, '')) = 0\n");

void TRelatorioCaixa::VendasVendedor() {
  QString texto;
  // With commission by the line's seller (by item or shared) each seller
  // sold his lines, as the commission closing pays them; a line without a
  // seller is the sale's seller's.
  const bool porLinha = so != TSistemaOrigem::soTarvCHEF && (tipoComissaoVenda == 2 || tipoComissaoVenda == 3);
  if (so == TSistemaOrigem::soTarvCHEF || porLinha)
    texto = QStringLiteral("SELECT STRAIGHT_JOIN p.idPessoa AS idVendedor, p.razaoSocial, SUM(i.vTotal) AS Vendas\n") +
          kItensMovimentados + QStringLiteral("  INNER JOIN pessoas p FORCE INDEX (PRIMARY) ON (p.idPessoa = ") +
          (porLinha ? QStringLiteral("IF(i.idVendedor > 0, i.idVendedor, v.idVendedor)") : Vendedor()) +
          QStringLiteral(")\nWHERE i.cancelado = 'N'\n") +
          kContaValida + QStringLiteral("GROUP BY p.idPessoa, p.razaoSocial\nORDER BY p.idPessoa");
  else
    texto = QStringLiteral("SELECT STRAIGHT_JOIN v.idVendedor, p.razaoSocial, SUM(c.valor) AS Vendas\n"
                         "FROM " TARV_MOV_DIA "\n"
                         "  INNER JOIN " TARV_CONTAS_ORIGEM("c") " ON (c.tpOrigem = 'MOV' AND c.idOrigem = m.idMovimentacao)\n"
                         "  INNER JOIN vendas v ON (v.idVenda = m.idVenda)\n"
                         "  INNER JOIN pessoas p FORCE INDEX (PRIMARY) ON (p.idPessoa = v.idVendedor)\n"
                         "WHERE c.tpOrigem = 'MOV'\n") +
          kContaValida + QStringLiteral("GROUP BY v.idVendedor, p.razaoSocial\nORDER BY v.idVendedor");
  QSqlQuery& q = sql.Executar(texto, VendidoNoPeriodo());
  t.Add(QString());
  t.Add(QStringLiteral("Vendedores.:"));
  t.Add(QString());
  Linhas(q, 2,
         [](const QSqlQuery& r, Currency v) {
           return TLinhaPecas()
               .Texto(Esq(r.value(0).toString(), "0", 5))
               .Espaco()
               .Texto(Dir(r.value(1).toString(), " ", 45))
               .Espaco()
               .Figura(Esq(Numero(v), " ", 18));
         },
         true, QStringLiteral("Total vendas por vendedor:"), 2);
}

// The commissions of the accounts of the shift's movements: an account
// belongs to a movement by its origin "MOV" (another origin's number may be a
// movement's too), and the movements of the shift's days lead to their
// accounts and these to their commissions, each through an index.
void TRelatorioCaixa::Comissoes() {
  QSqlQuery& q = sql.Executar(QStringLiteral("SELECT STRAIGHT_JOIN p.idPessoa AS idVendedor, p.razaoSocial, SUM(cc.vValor) AS vComissao\n"
                                             "FROM " TARV_MOV_DIA "\n"
                                             "  INNER JOIN " TARV_CONTAS_ORIGEM("c") " ON (c.tpOrigem = 'MOV' AND c.idOrigem = m.idMovimentacao)\n"
                                             "  INNER JOIN " TARV_COMISSOES_CONTA " ON (cc.idConta = c.idConta)\n"
                                             "  INNER JOIN pessoas p FORCE INDEX (PRIMARY) ON (p.idPessoa = cc.idVendedor)\n"
                                             "WHERE TRUE\n") +
                                  kContaValida + QStringLiteral("GROUP BY p.idPessoa, p.razaoSocial\nORDER BY p.idPessoa"),
                              VendidoNoPeriodo());
  t.Add(QString());
  t.Add(QStringLiteral("Comissão Vendedores.:"));
  t.Add(QString());
  const int nome = t.W - 17;
  Linhas(q, 2,
         [nome](const QSqlQuery& r, Currency v) {
           return TLinhaPecas()
               .Texto(Esq(r.value(0).toString(), "0", 5))
               .Espaco()
               .Texto(Dir(Esquerda(r.value(1).toString(), nome), " ", nome))
               .Espaco()
               .Figura(Esq(Numero(v), " ", 10));
         },
         true, QStringLiteral("Total comissão por vendedor:"), 2);
}

void TRelatorioCaixa::Servicos() {
  QSqlQuery& q = sql.Executar(QStringLiteral("SELECT STRAIGHT_JOIN MIN(CONCAT(i.idProduto, ' - ', i.nome)) AS Servico, SUM(i.qtde) AS Quanti,\n"
                                             "  MIN(i.valUn) AS valUn, SUM(i.vSubTotal) AS Total\n") +
                                  kItensMovimentados + QStringLiteral("WHERE i.cancelado = 'N' AND i.tipo = 'S'\n") +
                                  kContaValida + QStringLiteral("GROUP BY i.idProduto\nORDER BY i.idProduto"),
                              VendidoNoPeriodo());
  t.Add(QString());
  t.Add(t.Centro(QStringLiteral("SERVIÇOS VENDIDOS")));
  t.Add(QString());
  const int nome = t.W - 26;
  t.Add(TLinhaPecas()
            .Texto(Dir(QStringLiteral("SERVIÇO"), " ", nome))
            .Espaco()
            .Rotulo(Esq(QStringLiteral("Quant."), " ", 8))
            .Espaco()
            .Rotulo(Esq(QStringLiteral("Valor"), " ", 7))
            .Espaco()
            .Rotulo(Esq(QStringLiteral("Total"), " ", 8)));
  Linhas(q, 3,
         [nome](const QSqlQuery& r, Currency v) {
           return TLinhaPecas()
               .Texto(Dir(Esquerda(r.value(0).toString(), nome), " ", nome))
               .Espaco()
               .Figura(Esq(Numero(MoedaDoBanco(r.value(1))), " ", 8))
               .Espaco()
               .Figura(Esq(Numero(MoedaDoBanco(r.value(2))), " ", 7))
               .Espaco()
               .Figura(Esq(Numero(v), " ", 8));
         },
         true, QStringLiteral("Total de Serviços:"), 3);
}

// The till texts of the origin (and target) of a slip.
QStringList TextosCaixas(QSqlDatabase con, std::initializer_list<int> caixas) {
  QString sql = QStringLiteral("SELECT ");
  QVariantList valores;
  for (int c : caixas) {
    if (!valores.isEmpty()) sql += QStringLiteral(", ");
    sql += kTextoCaixa;
    valores << c;
  }
  QSqlQuery q = Executar(con, sql, valores);
  QStringList r;
  const bool achou = q.next();
  for (int i = 0; i < valores.size(); ++i) r << (achou ? q.value(i).toString() : QString());
  return r;
}

QString TextoOperador(int Operador, const QString& Login) {
  return Esquerda(QString::number(Operador) + QStringLiteral(" - ") + Login, 38);
}

// The closing lines of a slip: the amount in the title font, then the footer.
void FimDoComprovante(TTexto& t, Currency Valor) {
  t.Add(QStringLiteral(" "));
  t.Add(QStringLiteral("VALOR"), FonteTitulo());
  t.Add(Moeda(Valor), FonteTitulo());
  t.Add(QStringLiteral(" "));
  t.Rodape();
}

}  // namespace

QStringList TControleCaixa::ImprimirCaixa(int IdEntrada, TSistemaOrigem SistemaOrigem, TTipoImpressao TipoImpressao) {
  return ImpressaoMini::Textos(
      TRelatorioCaixa(Consultas(), SistemaOrigem, TipoImpressao, false).Montar(IdEntrada, GetDataHora()));
}

std::vector<TLinhaCaixa> TControleCaixa::LinhasCaixa(int IdEntrada, TSistemaOrigem SistemaOrigem,
                                                     TTipoImpressao TipoImpressao) {
  return TRelatorioCaixa(Consultas(), SistemaOrigem, TipoImpressao, false).Linhas(IdEntrada, GetDataHora());
}

void TControleCaixa::ImprimirFechamentoCaixa(int Caixa, TSistemaOrigem SistemaOrigem) {
  QSqlQuery& q = Consultas().Executar(QStringLiteral("SELECT eo.idEntradaOperador FROM entrada_operadores eo WHERE eo.idCaixa = ?\n"
                                                     "ORDER BY eo.idEntradaOperador DESC LIMIT 1"),
                                      {Caixa});
  if (!q.next()) return;
  ImpressaoMini::Imprimir(TRelatorioCaixa(Consultas(), SistemaOrigem, TTipoImpressao::tiMiniImpressora, true)
                              .Montar(q.value(0).toInt(), GetDataHora()));
}

void TControleCaixa::ImprimirAberturaCaixa(int Caixa) {
  QSqlQuery q = Executar(fConexao,
                         QStringLiteral("SELECT CONCAT(c.idCaixa, ' - ', c.descricao) AS Caixa,\n"
                                        "  CONCAT(ao.idOperador, ' - ', ao.login) AS Operador, eo.dtHrEntrada\n"
                                        "FROM entrada_operadores eo\n"
                                        "  INNER JOIN caixas c ON (c.idCaixa = eo.idCaixa)\n"
                                        "  INNER JOIN acesso_operadores ao ON (ao.idOperador = eo.idOprAbertura)\n"
                                        "WHERE eo.idCaixa = ?\n"
                                        "ORDER BY eo.idEntradaOperador DESC\n"
                                        "LIMIT 1"),
                         {Caixa});
  q.next();
  TTexto t(48, SiteRodape(fConexao));
  t.Titulo(QStringLiteral("ABERTURA DE CAIXA"));
  t.Add(QStringLiteral("Caixa: ") + Esquerda(q.value(0).toString(), 41));
  t.Add(QStringLiteral("Data Abertura: ") + DataHora(q.value(2).toDateTime()));
  t.Add(QStringLiteral("Operador: ") + Esquerda(q.value(1).toString(), 38));
  t.Rodape();
  ImpressaoMini::Imprimir(t.linhas);
}

void TControleCaixa::ImprimirDespesa(const QString& Descricao, int CaixaOrigem, const QDateTime& Data, Currency Valor,
                                     int Operador, const QString& Login, const QString& DescricaoPG) {
  const QStringList caixas = TextosCaixas(fConexao, {CaixaOrigem});
  TTexto t(48, SiteRodape(fConexao));
  t.Titulo(QStringLiteral("DESPESA"));
  t.Add(QStringLiteral("Caixa Origem:  ") + Esquerda(caixas[0], 33));
  t.Add(QStringLiteral("Data: ") + DataHora(Data));
  t.Add(QStringLiteral("Operador: ") + TextoOperador(Operador, Login));
  t.Add(QStringLiteral("Tipo: ") + Esquerda(DescricaoPG, 42));
  t.Add(QStringLiteral(" "));
  t.Add(QStringLiteral("Descrição: ") + Esquerda(Descricao, 37));
  t.Pedacos(QString(), Descricao.mid(37), 48);
  FimDoComprovante(t, Valor);
  ImpressaoMini::Imprimir(t.linhas);
}

void TControleCaixa::ImprimirSuprimentoSangria(TSuprimentoSangria Tipo, const QDateTime& Data, Currency Valor,
                                               int CaixaOrigem, int CaixaDestino, int Operador, const QString& Login,
                                               const QString& DescricaoPG) {
  const QStringList caixas = TextosCaixas(fConexao, {CaixaOrigem, CaixaDestino});
  TTexto t(48, SiteRodape(fConexao));
  t.Titulo(Tipo == TSuprimentoSangria::ssSangria ? QStringLiteral("SANGRIA") : QStringLiteral("SUPRIMENTO"));
  t.Add(QStringLiteral("Caixa Origem:  ") + Esquerda(caixas[0], 33));
  t.Add(QStringLiteral("Caixa Destino: ") + Esquerda(caixas[1], 33));
  t.Add(QStringLiteral("Data: ") + DataHora(Data));
  t.Add(QStringLiteral("Operador: ") + TextoOperador(Operador, Login));
  t.Add(QStringLiteral("Tipo: ") + Esquerda(DescricaoPG, 42));
  FimDoComprovante(t, Valor);
  ImpressaoMini::Imprimir(t.linhas);
}
