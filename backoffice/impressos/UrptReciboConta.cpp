/*
 * Turns one account into a receipt, either a page report or text lines for a roll printer. Ler
 * fills a TDadosRecibo from the database, and Pagina and LinhasBobina each lay out that same
 * record without touching the database. Both layouts decide from Tipo who pays and who signs: "C"
 * makes the company the issuer, while other values make the account's person the issuer. The
 * dialog needs IdConta set before printing; it loads the station's settings when shown, saves them
 * on print, and then hands both layouts to the shared printing routine as callbacks.
 */
#include "backoffice/impressos/UrptReciboConta.h"

#include "core/UFuncoesBanco.h"
#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "reports/URelatorio.h"
#include "reports/URelatorioBase.h"

#include <QtCore/QLocale>
#include <QtGui/QGuiApplication>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {

const QString kCaptionRecibo = QStringLiteral("Recibo de Conta");

QString Dinheiro(Currency v) { return TCurrencyHelper::ToStrF(v, TFloatFormat::ffCurrency, 2); }

QString EnderecoRecibo(const QString& rua, const QString& numero, const QString& bairro, const QString& cidade,
                       const QString& uf) {
  return rua + QStringLiteral(", ") + numero + QStringLiteral(", ") + bairro + QStringLiteral(", ") + cidade +
         QLatin1Char('-') + uf;
}

// Runs a prepared and bound query and turns a failure into an exception, so in Ler a false result
// means that no account matched, not that the SQL failed.
void ExecutarRecibo(QSqlQuery& q) {
  if (!q.exec()) throw Exception(q.lastError().text());
}

}  // namespace

namespace ReciboConta {

// A false result leaves d untouched, because both exits come before the first assignment. A
// failure of the second query throws after d is already filled except for Itens.
bool Ler(QSqlDatabase conexao, const QString& idConta, TDadosRecibo& d) {
  bool ok = false;
  // The id is trimmed and must convert completely: " 42 " gives 42, while an empty text or "42a"
  // ends here without a query.
  const qlonglong id = idConta.trimmed().toLongLong(&ok);
  if (!ok) return false;
  QSqlQuery q(conexao);
  // Both joins are LEFT, so an account without a person, or a person without a city, still yields
  // its row, with those texts empty.
  q.prepare(QStringLiteral(
      "SELECT c.idConta, c.valor, ((c.valor + c.valMulta + c.valJuros) - c.valDesconto) AS TotalConta, "
      "c.dtVencimento, c.valBaixa, c.dtBaixa, c.parcela, c.qtdeParcelas, c.tipo, c.historico, p.idPessoa, "
      "p.razaoSocial, p.cpfCnpj, i.cidade, i.uf, p.bairro, p.logradouro, p.numero, p.cep "
      "FROM contas AS c LEFT JOIN pessoas AS p ON (p.idPessoa = c.idPessoa) "
      "LEFT JOIN cidades AS i ON (i.codCidade = p.codCidade) WHERE c.idConta = :id"));
  q.bindValue(QStringLiteral(":id"), id);
  ExecutarRecibo(q);
  if (!q.next()) return false;
  // Columns are read by result name, so the SELECT order may change but the names and the
  // TotalConta alias may not.
  auto texto = [&q](const char* c) { return q.value(QLatin1String(c)).toString(); };
  d.IdConta = texto("idConta");
  d.Tipo = texto("tipo");
  // A settled amount other than zero wins; otherwise the computed total is used. With valor 100,
  // fine 2, interest 1 and discount 3, an open account shows 100, and once settled with valBaixa
  // 95 it shows 95.
  const Currency baixa = MoedaDoBanco(q.value(QStringLiteral("valBaixa")));
  d.Valor = baixa != Currency() ? baixa : MoedaDoBanco(q.value(QStringLiteral("TotalConta")));
  const QVariant dtBaixa = q.value(QStringLiteral("dtBaixa"));
  // The settlement date is taken only when it is present and valid. The choice is independent of
  // the amount above, so each falls back on its own column.
  d.Data = !dtBaixa.isNull() && dtBaixa.toDateTime().isValid() ? dtBaixa.toDateTime().date()
                                                                 : q.value(QStringLiteral("dtVencimento")).toDate();
  d.Historico = texto("historico");
  d.IdPessoa = texto("idPessoa");
  d.RazaoSocial = texto("razaoSocial");
  d.CpfCnpj = texto("cpfCnpj");
  d.Cidade = texto("cidade");
  d.Uf = texto("uf");
  d.Bairro = texto("bairro");
  d.Logradouro = texto("logradouro");
  d.Numero = texto("numero");
  d.Cep = texto("cep");

  // Product names exist only for accounts whose origin is 'MOV'; for others the query returns no
  // row and Itens stays empty. A movement without items still gives one row because of the LEFT
  // JOIN, with a null idProduto, and the loop skips it.
  QSqlQuery p(conexao);
  p.prepare(QStringLiteral(
      "SELECT i.idProduto, p.nome FROM contas AS c LEFT JOIN itens i ON (i.idMovimentacao = c.idOrigem) "
      "LEFT JOIN produtos p ON (p.idProduto = i.idProduto) WHERE c.tpOrigem = 'MOV' AND c.idConta = :id "
      "ORDER BY p.nome"));
  p.bindValue(QStringLiteral(":id"), id);
  ExecutarRecibo(p);
  QStringList nomes;
  while (p.next())
    if (!p.value(0).isNull()) nomes << p.value(1).toString();
  d.Itens = nomes.join(QStringLiteral("; "));
  return true;
}

// The heading shows the company whichever way the money goes; only the payer and issuer blocks
// change sides. The product names in d.Itens are not printed here, only on the page.
QStringList LinhasBobina(const TDadosRecibo& d, const TEmpresa& e) {
  using namespace ImpressaoBobina;
  // An exact match on "C" is a receivable; an empty or different Tipo takes the payable side
  // throughout.
  const bool receber = d.Tipo == QLatin1String("C");
  const QString pagador = receber ? d.RazaoSocial : e.RazaoSocial;
  const QString docPagador = receber ? d.CpfCnpj : e.CNPJ;
  const QString emitente = receber ? e.RazaoSocial : d.RazaoSocial;
  const QString docEmitente = receber ? e.CNPJ : d.CpfCnpj;
  const QString endereco = receber ? EnderecoRecibo(e.Logradouro, e.Numero, e.Bairro, e.Cidade, e.UF)
                                   : EnderecoRecibo(d.Logradouro, d.Numero, d.Bairro, d.Cidade, d.Uf);
  const QString cnpj = QStringLiteral("CNPJ: ") + e.CNPJ;
  QStringList l;
  // Lines are built to fill the 48 columns. The phone gets what the CNPJ leaves: a CNPJ of 18
  // characters plus its label takes 24, so 24 remain. The number line adds up as 8 for the label,
  // 7 digits, 17 blanks, 6 for "DATA: " and 10 for the date, again 48; changing one part means
  // adjusting the blanks.
  l << UString::RemoverAcentos(e.RazaoSocial)
    << cnpj + PreencherEsquerda(QStringLiteral("FONE: ") + e.Tel, QStringLiteral(" "), kLargura - int(cnpj.size()))
    << QString() << QString(kLargura, QLatin1Char('*'))
    << QStringLiteral("                   R E C I B O                  ") << QString(kLargura, QLatin1Char('*'))
    << QString()
    << QStringLiteral("NUMERO: ") + Numero(d.IdConta, 7) + QString(17, QLatin1Char(' ')) + QStringLiteral("DATA: ") +
           d.Data.toString(QStringLiteral("dd/MM/yyyy"))
    << QStringLiteral("VALOR: ") + PreencherEsquerda(Dinheiro(d.Valor), QStringLiteral(" "), 10)
    << QString(kLargura, QLatin1Char('-')) << QStringLiteral("RECEBI(EMOS) DE :") << pagador
    << QStringLiteral("CPF/CNPJ: ") + docPagador << QString() << QStringLiteral("A IMPORTANCIA DE:");
  // The amount in words, the history and the address have no fixed length, so they go through
  // Pedacos, while names and documents are added as single lines.
  l << Pedacos(ValorPorExtenso(true, d.Valor));
  l << QStringLiteral("REFERENTE A:");
  l << Pedacos(d.Historico);
  l << QString(kLargura, QLatin1Char('-')) << QStringLiteral("EMITENTE:") << emitente
    << QStringLiteral("CPF/CNPJ: ") + docEmitente;
  l << Pedacos(QStringLiteral("ENDERECO: ") + endereco);
  // The signature name is cut to 35 characters and centred after 13 blanks, which puts it exactly
  // under the rule: 13 + 35 = 48.
  l << QString(kLargura, QLatin1Char('-')) << QString() << QString() << QString()
    << QStringLiteral("             ___________________________________")
    << QString(13, QLatin1Char(' ')) + Centralizar(Esquerda(emitente, 35), QStringLiteral(" "), 35, false);
  // Blank lines at the end feed the paper past the signature.
  for (int i = 0; i < 4; ++i) l << QString();
  return l;
}

// Builds the report from a detail band and a chain of child bands: heading, payer and amount,
// issuer data, then place, date and signature. The caller owns the result, and hoje is passed in
// so that the signature date does not depend on the clock here.
std::unique_ptr<TRelatorio> Pagina(const TDadosRecibo& d, const TEmpresa& e, bool a5, const QDate& hoje) {
  std::unique_ptr<TRelatorio> r = PaginaDocumento::Nova(kCaptionRecibo, a5);
  TRelatorio& rel = *r;
  rel.Dados.Colunas = QStringList{QStringLiteral("idConta")};
  // The texts are fixed strings rather than fields of the data, so the single row is there to make
  // the detail band print once.
  rel.Dados.Adicionar({d.IdConta});
  const double w = rel.LarguraUtil();
  const bool receber = d.Tipo == QLatin1String("C");
  const QFont arial10(QStringLiteral("Arial"), 10);
  const QFont arial12(QStringLiteral("Arial"), 12);
  // Returns the new element so that a caller can adjust it further, as the long texts below do
  // with QuebrarLinhas.
  auto texto = [](TBanda& b, const QString& nome, const QRectF& area, const QString& valor, const QFont& fonte,
                  Qt::Alignment al = Qt::AlignLeft | Qt::AlignVCenter) -> TElemento& {
    TElemento& el = b.Texto(nome, area, valor);
    el.Fonte = fonte;
    el.Alinhamento = al;
    return el;
  };
  // Reads the band's height when called, so Altura must be set before the frame is added.
  auto moldura = [w](TBanda& b) { b.Adicionar(TTipoElemento::teTexto, QRectF(0, 0, w, b.Altura)).Moldura = true; };

  TBanda& det = rel.Detalhe();
  det.Nome = QStringLiteral("DetailBand1");
  det.Altura = 24;
  moldura(det);
  QFont courier14(QStringLiteral("Courier New"), 14);
  courier14.setBold(true);
  const QFont courier12(QStringLiteral("Courier New"), 12);
  QFont arial18(QStringLiteral("Arial"), 18);
  arial18.setBold(true);
  texto(det, QStringLiteral("qrlNumero"), QRectF(3, 3, 60, 8),
        QStringLiteral("Nº: ") + ImpressaoBobina::Numero(d.IdConta, 7), courier14);
  texto(det, QStringLiteral("QRLabel1"), QRectF(w / 2 - 30, 3, 60, 10), QStringLiteral("RECIBO"), arial18,
        Qt::AlignCenter);
  texto(det, QStringLiteral("QRLabel5"), QRectF(w - 75, 3, 25, 7), QStringLiteral("DATA:"), arial10);
  texto(det, QStringLiteral("qrlData"), QRectF(w - 50, 3, 47, 7), d.Data.toString(QStringLiteral("dd/MM/yyyy")),
        courier12, Qt::AlignRight | Qt::AlignVCenter);
  texto(det, QStringLiteral("QRLabel2"), QRectF(w - 75, 13, 25, 7), QStringLiteral("VALOR:"), arial10);
  texto(det, QStringLiteral("qrlValor"), QRectF(w - 50, 13, 47, 7), Dinheiro(d.Valor), courier12,
        Qt::AlignRight | Qt::AlignVCenter);

  // A band of height 1 without elements leaves a gap between the framed heading and the body.
  det.Filho(1).Nome = QStringLiteral("ChildBand1");

  // The product names follow the history in the same text: "Venda 10" with items "A; B" becomes
  // "Venda 10  Itens: A; B.".
  QString referente = d.Historico;
  if (!d.Itens.isEmpty()) referente += QStringLiteral("  Itens: ") + d.Itens + QLatin1Char('.');
  const QString docEmpresa = QStringLiteral(" portador(a) do CPF\\CNPJ ");
  // This is the payer: the person with code and document on a receivable, the company on a
  // payable. The issuer further down is the opposite party.
  const QString destinatario = receber ? d.IdPessoa + QStringLiteral(" - ") + d.RazaoSocial + docEmpresa + d.CpfCnpj
                                       : e.RazaoSocial + docEmpresa + e.CNPJ;
  TBanda& c2 = det.Filho(42);
  c2.Nome = QStringLiteral("ChildBand2");
  c2.LinhaAcima = true;
  auto lados = [w](TBanda& b) { PaginaDocumento::Lados(b, w); };
  lados(c2);
  texto(c2, QStringLiteral("QRLabel3"), QRectF(3, 1, 60, 5), QStringLiteral("Recebi(emos) de:"), arial10);
  texto(c2, QStringLiteral("qrlDestinatario"), QRectF(3, 6, w - 6, 9), destinatario, arial12).QuebrarLinhas = true;
  texto(c2, QStringLiteral("QRLabel9"), QRectF(3, 15, 60, 5), QStringLiteral("A importância de:"), arial10);
  texto(c2, QStringLiteral("qrlValorPorEstenxo"), QRectF(3, 20, w - 6, 9), ValorPorExtenso(true, d.Valor), arial12)
      .QuebrarLinhas = true;
  texto(c2, QStringLiteral("QRLabel14"), QRectF(3, 29, 60, 5), QStringLiteral("Referente a:"), arial10);
  texto(c2, QStringLiteral("qrlReferente"), QRectF(3, 34, w - 6, 8), referente, arial12).QuebrarLinhas = true;

  TBanda& c3 = c2.Filho(32);
  c3.Nome = QStringLiteral("ChildBand3");
  lados(c3);
  // The trade name in brackets appears only when the company has one, so an empty one leaves no
  // "()" behind.
  const QString nomeEmitente =
      receber ? e.RazaoSocial + (e.NomeFantasia.isEmpty() ? QString() : QStringLiteral(" (") + e.NomeFantasia + ')')
              : d.IdPessoa + QStringLiteral(" - ") + d.RazaoSocial;
  texto(c3, QStringLiteral("QRLabel4"), QRectF(3, 1, 60, 5), QStringLiteral("EMITENTE"), arial10);
  texto(c3, QStringLiteral("qrlEmitente"), QRectF(3, 6, w - 6, 6), nomeEmitente, arial12);
  // Three equal columns inside margins of 3: with a usable width of 186, each is 60 wide and they
  // start at 3, 63 and 123.
  const double col = (w - 6) / 3;
  const QStringList titulos1{QStringLiteral("CPF\\CNPJ"), QStringLiteral("Cidade"), QStringLiteral("Bairro")};
  const QStringList nomes1{QStringLiteral("qrlCpfCnpj"), QStringLiteral("qrlCidade"), QStringLiteral("qrlBairro")};
  const QStringList valores1 =
      receber ? QStringList{e.CNPJ, e.Cidade + QStringLiteral(" - ") + e.UF, e.Bairro}
              : QStringList{d.CpfCnpj, d.Cidade + QStringLiteral(" - ") + d.Uf, d.Bairro};
  const QStringList titulos2{QStringLiteral("Logradouro"), QStringLiteral("Número"), QStringLiteral("CEP")};
  const QStringList nomes2{QStringLiteral("qrllLogradouro"), QStringLiteral("qrlNumeroEnd"), QStringLiteral("qrlCEP")};
  const QStringList valores2 = receber ? QStringList{e.Logradouro, e.Numero, e.CEP}
                                       : QStringList{d.Logradouro, d.Numero, d.Cep};
  // The lists run in parallel, so position i must mean the same field in titles, element names and
  // values. Each pass fills one column with two title and value pairs, one above the other.
  for (int i = 0; i < 3; ++i) {
    texto(c3, titulos1[i], QRectF(3 + i * col, 13, col, 4), titulos1[i], arial10);
    texto(c3, nomes1[i], QRectF(3 + i * col, 17, col, 5), valores1[i], arial10);
    texto(c3, titulos2[i], QRectF(3 + i * col, 22, col, 4), titulos2[i], arial10);
    texto(c3, nomes2[i], QRectF(3 + i * col, 26, col, 5), valores2[i], arial10);
  }

  TBanda& c4 = c3.Filho(30);
  c4.Nome = QStringLiteral("ChildBand4");
  c4.LinhaAbaixo = true;
  lados(c4);
  // The place is the company's city even when the other party signs, and the date is the signing
  // day, not the account's date. The locale is fixed so that the month is written in Brazilian
  // Portuguese whatever the station's language.
  const QString data = e.Cidade + QStringLiteral(" - ") + e.UF + QStringLiteral(", ") +
                       QLocale(QLocale::Portuguese, QLocale::Brazil).toString(hoje, QLocale::LongFormat);
  texto(c4, QStringLiteral("qrlDataAssinatura"), QRectF(3, 2, w - 6, 6), data, arial10,
        Qt::AlignRight | Qt::AlignVCenter);
  // The rule and the name below it share this width and the same left edge, which keeps the name
  // centred under the rule and both 3 from the right edge.
  const double largura = Unidades96(350);
  c4.Adicionar(TTipoElemento::teLinha, QRectF(w - 3 - largura, 20, largura, 0));
  texto(c4, QStringLiteral("qrlAssinatura"), QRectF(w - 3 - largura, 21, largura, 6),
        receber ? e.RazaoSocial : d.RazaoSocial, arial10, Qt::AlignCenter);
  return r;
}

}  // namespace ReciboConta

TrptReciboConta::TrptReciboConta(QWidget* pai, QSqlDatabase conexao)
    : TdlgTipoImpressao(pai, kCaptionRecibo,
                        {QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("Matricial (Contínuo)"),
                         QStringLiteral("Matricial (Bobina)")}),
      fConexao(conexao) {
  setObjectName(QStringLiteral("TrptReciboConta"));
}

// The stored settings are loaded at each show, before the base class handles the event, so the
// dialog appears with them already applied.
void TrptReciboConta::showEvent(QShowEvent* e) {
  Execute();
  TdlgTipoImpressao::showEvent(e);
}

void TrptReciboConta::Execute() { LerConfiguracao(true); }

void TrptReciboConta::BtnPrintClick() {
  const TCursorEspera cursor;
  // The chosen type and port are saved before the account is read, so they are kept even when
  // nothing gets printed.
  GravarConfiguracao();
  TDadosRecibo d;
  try {
    // An id that is not a number and an account that does not exist both end in the same "no data"
    // message; database errors go to the handler below.
    if (!ReciboConta::Ler(fConexao, IdConta, d)) {
      Mensagem(URelatorioBase::kSemDados, URelatorioBase::kAviso, MB::OK | MB::ICONWARNING);
      return;
    }
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  // The callbacks refer to the local d, so they may only run during this call. The printing
  // routine supplies the paper size to the page one.
  ImprimirNoTipo([&d](bool a5) { return ReciboConta::Pagina(d, Empresa, a5, QDate::currentDate()); },
                 [&d] { return ReciboConta::LinhasBobina(d, Empresa); });
}
