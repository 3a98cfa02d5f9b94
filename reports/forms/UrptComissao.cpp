/*
 * Prints two reports from a statement and named values that the caller supplies, and implements
 * the interface through which the finance screens ask for them. Each form lays out its bands once
 * in the constructor; Preparar then copies in the statement and the ready-made texts, and Imprimir
 * runs the query and shows the pages, so Preparar has to come first. The two modes differ on empty
 * results: the commission goes through ExecutarImpressao, the points page drives QuickRep itself.
 * Errors from either end as a message box in the TRelatoriosOperacoesImpressos methods.
 */
#include "reports/forms/UrptComissao.h"

#include "core/Dialogos.h"
#include "core/UQuery.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "reports/forms/base/UPreviewRelatorio.h"
#include "reports/forms/base/UrptFiltrado.h"
#include "voza/base/Exception.h"

// Reads the whole result into memory, so the returned data no longer needs the query, which ends
// with this function. The keys of parametros carry no colon: "idCliente" fills :idCliente.
TDadosRelatorio ConsultarComParametros(QSqlDatabase conexao, const QStringList& sql, const QVariantMap& parametros) {
  TQuery q;
  q.SetConnection(conexao);
  q.SetSQL(sql);
  for (auto i = parametros.cbegin(); i != parametros.cend(); ++i) q.ParamByName(i.key()).SetValue(i.value());
  q.Open();
  TDadosRelatorio d;
  // Names are collected outside the row loop, so an empty result still has its columns.
  for (int c = 0; c < q.FieldCount(); ++c) d.Colunas << q.Fields(c).FieldName;
  for (q.First(); !q.Eof(); q.Next()) {
    QVariantList l;
    for (int c = 0; c < q.FieldCount(); ++c) l << q.Fields(c).Value();
    d.Adicionar(l);
  }
  return d;
}

// ---------------------------------------------------------------- commission

TrptComissao::TrptComissao(QSqlDatabase conexao, QWidget* parent) : TrptSimples(parent), fConexao(conexao) {
  SetTitulo(QStringLiteral("Comissão no período"));
  TBanda& titulos = QuickRep.BandaTitulo().Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& d = QuickRep.Detalhe();
  d.Altura = 5;
  // nome names the heading element and nomeCampo the detail field; Preparar looks some of them up
  // by these names. campo is the column label in the result, which may differ from the printed
  // heading: "Dt. Venci." shows the column "Dt. Base".
  struct Coluna {
    const char* nome;
    const char* titulo;
    const char* campo;
    const char* nomeCampo;
    double x, largura;
    const char* mascara;
  } colunas[] = {
      {"qrlConta", "Conta", "Conta", "qrdbtConta", 0, 18, nullptr},
      {"qrlComissao", "Comissão", "Comissão", "qrdbtComissao", 19, 18, nullptr},
      {"qrlDtBase", "Dt. Venci.", "Dt. Base", "qrdbtDtBase", 38, 20, nullptr},
      {"qrlVenda", "Venda", "ID Venda", "qrdbtVenda", 59, 14, nullptr},
      {"qrlParcela", "Parcelas", "Parcelas", "qrdbtParcela", 74, 16, nullptr},
      {"qrlValor", "Valor $", "Valor", "qrdbtValor", 91, 22, "0.00#,##"},
      {"qrlHistorico", "Histórico", "Histórico", "qrdbtHistorico", 116, 74, nullptr},
  };
  std::vector<URelatorioBase::TColunaRelatorio> cols;
  // Captions and column labels hold accents and are decoded as UTF-8; Latin-1 would garble
  // "Comissão". The element names are plain ASCII. A null mascara becomes a null QString.
  for (const Coluna& c : colunas)
    cols.emplace_back(QString::fromLatin1(c.nome), QString::fromUtf8(c.titulo), QString::fromUtf8(c.campo), c.x,
                      c.largura, c.mascara ? QString::fromLatin1(c.mascara) : QString(),
                      QString::fromLatin1(c.nomeCampo));
  URelatorioBase::AdicionarColunas(titulos, d, cols);
  Zebrar(d, gZebrado);
  TBanda& s = QuickRep.Sumario();
  s.Altura = 10;
  s.LinhaAcima = true;
  const char* heads[] = {"Aberto", "Crédito", "Débito", "Gerado", "TOTAL"};
  const char* nomes[] = {"qrlAberto", "qrlCredito", "qrlDebito", "qrlGerado", "qrlTotal"};
  // Each total takes a 38-wide step with a 36-wide box, so the fifth spans 152 to 188, within the
  // 190 the columns use. The caption sits above an empty named text that Preparar fills; heads and
  // nomes must keep the same order.
  for (int i = 0; i < 5; ++i) {
    s.Texto(QString(), QRectF(i * 38.0, 0.5, 36, 4.5), QString::fromUtf8(heads[i]), true).Alinhamento =
        Qt::AlignRight | Qt::AlignVCenter;
    s.Texto(QString::fromLatin1(nomes[i]), QRectF(i * 38.0, 5, 36, 4.5), QString()).Alinhamento =
        Qt::AlignRight | Qt::AlignVCenter;
  }
}

// Only stores the request and adjusts the layout; no query runs here.
void TrptComissao::Preparar(const TRelatorioComissao& r) {
  fSQL = r.SQLBase;
  fParametros = r.Parametros;
  if (TElemento* e = QuickRep.Elemento(URelatorioBase::kFiltro)) e->Texto = r.Filtro;
  // Heading and field are switched together, otherwise a caption would stand over nothing. The
  // names must match the constructor's table, since the result of Elemento is used directly.
  for (const char* n : {"qrlConta", "qrdbtConta", "qrlParcela", "qrdbtParcela"})
    QuickRep.Elemento(QString::fromLatin1(n))->Visivel = r.ContaParcela;
  const std::pair<const char*, QString> totais[] = {
      {"qrlAberto", r.Aberto}, {"qrlCredito", r.Credito}, {"qrlDebito", r.Debito},
      {"qrlGerado", r.Gerado}, {"qrlTotal", r.Total}};
  for (const auto& [nome, texto] : totais) QuickRep.Elemento(QString::fromLatin1(nome))->Texto = texto;
  // The closure reads the members when it is called, and it holds this, so it must not be used
  // after the form is gone.
  AbrirDados = [this] { return ConsultarComParametros(fConexao, fSQL, fParametros); };
}

void TrptComissao::Imprimir() { ExecutarImpressao(this, QuickRep, AbrirDados, true, true); }

// ---------------------------------------------------------------- points

TrptPontuacaoImpresso::TrptPontuacaoImpresso(QSqlDatabase conexao, QWidget* parent)
    : TrptSimples(parent), fConexao(conexao) {
  SetTitulo(QStringLiteral("Pontuação por Cliente"));
  TBanda& cab = QuickRep.BandaPrimeiraPagina();
  // Captions take 0 to 5, the values 5 to 10 and "Expira em" 11 to 16, which fills the band
  // exactly.
  cab.Altura = 16;
  const char* titulos[] = {"Cliente", "Crédito", "Débito", "Saldo"};
  const char* nomes[] = {"qrlCliente", "qrlCredito", "qrlDebito", "qrlSaldo"};
  const double xs[] = {0, 100, 130, 160}, ws[] = {98, 28, 28, 28};
  for (int i = 0; i < 4; ++i) {
    const Qt::Alignment al = i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter;
    cab.Texto(QString(), QRectF(xs[i], 0, ws[i], 5), QString::fromUtf8(titulos[i]), true).Alinhamento = al;
    cab.Texto(QString::fromLatin1(nomes[i]), QRectF(xs[i], 5, ws[i], 5), QString()).Alinhamento = al;
  }
  cab.Texto(QStringLiteral("qrlExpira"), QRectF(0, 11, 40, 5), QStringLiteral("Expira em"), true);
  TBanda& d = QuickRep.Detalhe();
  d.Altura = 5;
  // The statement handed to Preparar has to return columns with these two names.
  d.Campo(QStringLiteral("dtLancamento"), QRectF(0, 0, 30, 5));
  d.Campo(QStringLiteral("total"), QRectF(32, 0, 30, 5), QStringLiteral("#,##0"), Qt::AlignRight | Qt::AlignVCenter);
}

void TrptPontuacaoImpresso::Preparar(const TRelatorioPontuacao& r) {
  fSQL = r.SQL;
  fParametros = r.Parametros;
  const std::pair<const char*, QString> textos[] = {
      {"qrlCliente", r.Cliente}, {"qrlCredito", r.Credito}, {"qrlDebito", r.Debito}, {"qrlSaldo", r.Saldo}};
  for (const auto& [nome, texto] : textos) QuickRep.Elemento(QString::fromLatin1(nome))->Texto = texto;
}

// Fills QuickRep directly, so a customer without points still gets a page with the header.
void TrptPontuacaoImpresso::Imprimir() {
  TAmpulhetaRelatorio cursor;
  try {
    QuickRep.Dados = ConsultarComParametros(fConexao, fSQL, fParametros);
    // The page count is known only after this layout pass, so the label with the total is filled
    // afterwards.
    const int paginas = QuickRep.Preparar();
    if (TElemento* e = QuickRep.Elemento(URelatorioBase::kNoPaginas)) e->Texto = URelatorioBase::TextoNoPaginas(paginas);
    // The preview is modal; the normal cursor has to be back before it opens.
    cursor.Restaurar();
    MostrarPreview(QuickRep, this, true);
  } catch (const std::exception& e) {
    // The window title goes into the text here, and PontuacaoClientes shows the result.
    throw Exception(URelatorioBase::MensagemErroImpressao(windowTitle(), MensagemDe(e)));
  }
}

// ---------------------------------------------------------------- the seam

void TRelatoriosOperacoesImpressos::Comissao(QWidget* pai, const TRelatorioComissao& r) {
  // The connection is asked for at each call, and the form lives on the stack until the preview
  // closes.
  TrptComissao f(fConexao());
  f.Preparar(r);
  try {
    f.Imprimir();
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), f.windowTitle(), MB::OK | MB::ICONERROR);
  }
  (void)pai;
}

void TRelatoriosOperacoesImpressos::RetornoBancario(QWidget*, const TRelatorioRetorno&) {
  Mensagem(QStringLiteral("Relatório de retorno bancário não disponível nesta versão."), QStringLiteral("Aviso"),
           MB::OK | MB::ICONINFORMATION);
}

void TRelatoriosOperacoesImpressos::PontuacaoClientes(QWidget* pai, const TRelatorioPontuacao& r) {
  TrptPontuacaoImpresso f(fConexao());
  f.Preparar(r);
  try {
    f.Imprimir();
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), f.windowTitle(), MB::OK | MB::ICONERROR);
  }
  (void)pai;
}
