/*
 * Turns one TNotaPromissoria into a promissory note in three forms: a graphic page in A4 or A5,
 * plain lines for a matrix printer, and lines with fonts for the mini printer. The two narrow
 * forms share PartesNota, which prepares their sentences, while the page takes its own from
 * TextosPagina. The dialog at the end saves the chosen type and offers the page and the plain
 * lines to the base class. It handles the mini printer itself when the base reports that nothing
 * was printed.
 */
#include "backoffice/impressos/UrptNotaPromissoria.h"

#include "core/Dialogos.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "reports/URelatorio.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QComboBox>

namespace {

const QString kCaptionNota = QStringLiteral("Nota Promissoria");

// The day is written without a leading zero, so the fifth gives "5 de", not "05 de".
QString DataPorMes(const QDate& d) {
  return QString::number(d.day()) + QStringLiteral(" de ") + NomeDoMes(d.month(), 0) + QStringLiteral(" de ") +
         QString::number(d.year());
}

// Passes false for plain numbers, the day and the year; the note's amount goes through
// ValorPorExtenso with true.
QString Extenso(int n) { return ValorPorExtenso(false, Currency(n)); }

// Gives the form "RUA A, 10, CENTRO, CURITIBA-PR".
QString EnderecoNota(const TParteNota& p) {
  return p.Logradouro + QStringLiteral(", ") + p.Numero + QStringLiteral(", ") + p.Bairro + QStringLiteral(", ") +
         p.Cidade + QLatin1Char('-') + p.Estado;
}

// The parts of the roll note, accents kept; each caller strips them where it must.
struct TPartesNota {
  QString Linha7, Linha8, Longo, PagavelEm, Emitente, CpfCnpj, Endereco, DataEmissao;
};

// semAcentoNoMes affects only the month inside Linha7, since LinhasBobina prints that line as it
// comes. The longer texts keep their accents here in either case.
TPartesNota PartesNota(const TNotaPromissoria& n, bool semAcentoNoMes) {
  using namespace ImpressaoBobina;
  TPartesNota p;
  const QDate& v = n.Vencimento;
  const QString mes = semAcentoNoMes ? UString::RemoverAcentos(NomeDoMes(v.month(), 0)) : NomeDoMes(v.month(), 0);
  const QString numero = QStringLiteral("N: ") + Numero(n.Numero, 7);
  // The due date is pushed to the right edge: it gets the width that the number leaves over. With
  // a line of 48 and a number part of 10 characters, 38 remain.
  p.Linha7 = numero + PreencherEsquerda(QStringLiteral("VENCIMENTO ") + QString::number(v.day()) + QStringLiteral(" de ") +
                                            mes + QStringLiteral(" de ") + QString::number(v.year()),
                                        QStringLiteral(" "), kLargura - int(numero.size()));
  // "VALOR " takes 6 characters, and the amount is aligned to the right in the rest of the line.
  p.Linha8 = QStringLiteral("VALOR ") +
             PreencherEsquerda(TCurrencyHelper::ToStrF(n.Valor, TFloatFormat::ffNumber, 2), QStringLiteral(" "),
                               kLargura - 6);
  // On the roll the whole promise is one running sentence, amount included, so that it can be
  // wrapped as a single text.
  p.Longo = QStringLiteral("A(os) ") + Extenso(v.day()) + QStringLiteral(" de ") + NomeDoMes(v.month(), 0) +
            QStringLiteral(" de ") + Extenso(v.year()) +
            QStringLiteral(" pagar por esta única via de NOTA PROMISSÓRIA a ") + n.Credor.Nome +
            QStringLiteral(", CPF/CNPJ: ") + n.Credor.CpfCnpj + QStringLiteral(" OU A SUA ORDEM A QUANTIA DE ") +
            ValorPorExtenso(true, n.Valor) + QStringLiteral(" EM MOEDA CORRENTE DESTE PAIS. ");
  // The labels in this group are all padded to 12 characters, which makes the values start in the
  // same column.
  p.PagavelEm = QStringLiteral("PAGAVEL EM: ") + n.Credor.Cidade + QStringLiteral(" - ") + n.Credor.Estado;
  p.Emitente = QStringLiteral("EMITENTE:   ") + n.Emitente.Nome;
  p.CpfCnpj = QStringLiteral("CPF/CNPJ:   ") + n.Emitente.CpfCnpj;
  p.Endereco = QStringLiteral("ENDERECO:   ") + EnderecoNota(n.Emitente);
  p.DataEmissao = DataPorMes(n.Emissao) + QStringLiteral(" ________________________");
  return p;
}

const QString kAssinatura = QStringLiteral("assinatura do emitente");

}  // namespace

namespace NotaPromissoria {

// Texto stops at "A QUANTIA DE:" because the page shows the amount in words and the closing phrase
// as elements of their own below it.
TTextos TextosPagina(const TNotaPromissoria& n) {
  TTextos t;
  const QDate& v = n.Vencimento;
  t.Numero = ImpressaoBobina::Numero(n.Numero, 10);
  t.Vencimento = DataPorMes(v);
  t.Valor = TCurrencyHelper::ToStrF(n.Valor, TFloatFormat::ffNumber, 2);
  t.Texto = QStringLiteral("A(os) ") + Extenso(v.day()) + QStringLiteral(" dia(s) de ") + NomeDoMes(v.month(), 0) +
            QStringLiteral(" de ") + Extenso(v.year()) +
            QStringLiteral(" pagar por esta única via de NOTA PROMISSÓRIA a ") + n.Credor.Nome +
            QStringLiteral(", CPF/CNPJ: ") + n.Credor.CpfCnpj + QStringLiteral(" OU A SUA ORDEM A QUANTIA DE: ");
  t.ValorExtenso = ValorPorExtenso(true, n.Valor);
  t.PagavelEm = n.Credor.Cidade + QStringLiteral(" - ") + n.Credor.Estado;
  t.EmitenteNome = n.Emitente.Nome;
  t.EmitenteCpfCnpj = n.Emitente.CpfCnpj;
  t.EmitenteEndereco = EnderecoNota(n.Emitente);
  t.Emissao = DataPorMes(n.Emissao);
  return t;
}

// Builds the note as plain text, where the layout comes from spaces and blank lines alone. The
// order of the additions is the order on paper.
QStringList LinhasBobina(const TNotaPromissoria& n) {
  using namespace ImpressaoBobina;
  const auto RemoverAcentos = [](const QString& t) { return UString::RemoverAcentos(t); };
  const TPartesNota p = PartesNota(n, true);
  QStringList l;
  l << QString() << QString(kLargura, QLatin1Char('*')) << QStringLiteral("        N O T A    P R O M I S S O R I A        ")
    << QString(kLargura, QLatin1Char('*')) << QString() << p.Linha7 << p.Linha8 << QString();
  // Accents are removed before the text is cut into lines, so the pieces are measured on what will
  // be printed.
  l << Pedacos(RemoverAcentos(p.Longo));
  l << QString();
  l << Pedacos(p.PagavelEm);
  l << Pedacos(RemoverAcentos(p.Emitente));
  l << p.CpfCnpj;
  l << Pedacos(RemoverAcentos(p.Endereco));
  // Three blank lines leave room for the signature above its rule.
  l << QString() << QString() << QString();
  l << PreencherEsquerda(RemoverAcentos(p.DataEmissao), QStringLiteral(" "), kLargura);
  // 25 spaces and the 22 characters of the caption end at column 47, which puts it at the right,
  // below the signature rule.
  l << QString(25, QLatin1Char(' ')) + kAssinatura;
  for (int i = 0; i < 4; ++i) l << QString();
  return l;
}

// Follows the same order as LinhasBobina but keeps the accents, and leaves the title's size and
// the signature's alignment to printer fonts instead of spaces.
ImpressaoMini::TImpressao ImpressaoMiniImpressora(const TNotaPromissoria& n) {
  using namespace ImpressaoBobina;
  const TPartesNota p = PartesNota(n, false);
  TFonteMiniImpressora titulo;
  titulo.Alinhamento = Centralizado;
  titulo.Densidade = Expandido;
  titulo.Negrito = true;
  titulo.DuplaAltura = true;
  TFonteMiniImpressora direita;
  direita.Alinhamento = ADireita;
  ImpressaoMini::TImpressao r;
  // nullopt marks a line that brings no font of its own; only the title and the signature caption
  // have one.
  auto linha = [&r](const QString& t) { r.push_back({t, std::nullopt}); };
  auto pedacos = [&linha](const QString& t) {
    for (const QString& x : Pedacos(t)) linha(x);
  };
  linha(QString(kLargura, QLatin1Char('*')));
  r.push_back({QStringLiteral("NOTA PROMISSORIA"), titulo});
  linha(QString(kLargura, QLatin1Char('*')));
  linha(QString());
  linha(p.Linha7);
  linha(p.Linha8);
  linha(QString());
  pedacos(p.Longo);
  linha(QString());
  pedacos(p.PagavelEm);
  pedacos(p.Emitente);
  linha(p.CpfCnpj);
  pedacos(p.Endereco);
  linha(QString());
  linha(QString());
  linha(QString());
  linha(PreencherEsquerda(p.DataEmissao, QStringLiteral(" "), kLargura));
  r.push_back({kAssinatura, direita});
  linha(QString());
  return r;
}

// The page is a chain of bands, each the child of the one before, so they print in order. The
// first draws the line above, the last the line below and each its sides, which together form one
// frame around the note.
std::unique_ptr<TRelatorio> Pagina(const TNotaPromissoria& n, bool a5) {
  const TTextos t = TextosPagina(n);
  std::unique_ptr<TRelatorio> r = PaginaDocumento::Nova(kCaptionNota, a5);
  TRelatorio& rel = *r;
  const double w = rel.LarguraUtil();
  // Returns the element so that callers can still set what differs, such as line wrapping or the
  // grey box.
  auto texto = [](TBanda& b, const QString& nome, const QRectF& area, const QString& valor, int pontos,
                  bool negrito = false, Qt::Alignment al = Qt::AlignLeft | Qt::AlignVCenter) -> TElemento& {
    TElemento& el = b.Texto(nome, area, valor);
    el.Fonte = QFont(QStringLiteral("Arial"), pontos);
    el.Fonte.setBold(negrito);
    el.Alinhamento = al;
    return el;
  };
  auto lados = [w](TBanda& b) { PaginaDocumento::Lados(b, w); };
  TBanda& tb = rel.BandaTitulo();
  tb.Nome = QStringLiteral("TitleBand1");
  tb.Altura = 40;
  tb.LinhaAcima = true;
  lados(tb);
  texto(tb, QStringLiteral("QRLabel9"), QRectF(3, 2, 80, 8), QStringLiteral("NOTA PROMISSÓRIA"), 14, true);
  texto(tb, QStringLiteral("QRLabel1"), QRectF(85, 2, 8, 8), QStringLiteral("N:"), 14);
  // The number, the value and the amount in words on light grey boxes, their
  // texts kept off the boxes' sides.
  const QColor cinza(209, 209, 209);
  const auto caixa = [&cinza](TElemento& e, bool moldura) {
    e.Moldura = moldura;
    e.Cor = cinza;
    e.Recuo = 1.5;
  };
  caixa(texto(tb, QStringLiteral("qrlNumero"), QRectF(93, 2, 40, 8), t.Numero, 14), true);
  texto(tb, QStringLiteral("QRLabel2"), QRectF(3, 12, 40, 7), QStringLiteral("VENCIMENTO:"), 14);
  texto(tb, QStringLiteral("qrlVencimento"), QRectF(43, 12, 80, 7), t.Vencimento, 14, false,
        Qt::AlignRight | Qt::AlignVCenter);
  // Places measured from w follow the paper size; the value box ends at w - 58 + 55, 3 units from
  // the right edge.
  texto(tb, QStringLiteral("QRLabel5"), QRectF(w - 70, 12, 12, 7), QStringLiteral("R$:"), 14);
  caixa(texto(tb, QStringLiteral("qrlValor"), QRectF(w - 58, 12, 55, 7), t.Valor, 14, false,
              Qt::AlignRight | Qt::AlignVCenter),
        true);
  texto(tb, QStringLiteral("qrmTexto"), QRectF(3, 21, w - 6, 18), t.Texto, 12).QuebrarLinhas = true;

  TBanda& c1 = tb.Filho(12);
  c1.Nome = QStringLiteral("ChildBand1");
  lados(c1);
  TElemento& extenso = texto(c1, QStringLiteral("qrmValorExtenso"), QRectF(3, 1, w - 6, 10), t.ValorExtenso, 12);
  extenso.QuebrarLinhas = true;
  // The grey background without a frame, unlike the number and the value.
  caixa(extenso, false);

  TBanda& c2 = c1.Filho(34);
  c2.Nome = QStringLiteral("ChildBand2");
  lados(c2);
  texto(c2, QStringLiteral("QRLabel4"), QRectF(3, 1, w - 6, 6), QStringLiteral("EM MOEDA CORRENTE DESTE PAIS"), 10,
        false, Qt::AlignRight | Qt::AlignVCenter);
  const QStringList rotulos{QStringLiteral("PAGAVEL EM:"), QStringLiteral("EMITENTE:"), QStringLiteral("CPF/CNPJ:"),
                            QStringLiteral("ENDEREÇO:")};
  const QStringList nomesRot{QStringLiteral("QRLabel6"), QStringLiteral("QRLabel7"), QStringLiteral("QRLabel8"),
                             QStringLiteral("QRLabel10")};
  const QStringList nomes{QStringLiteral("qrlPagavelEm"), QStringLiteral("qrlEmitenteNome"),
                          QStringLiteral("qrlEmitenteCpfCnpj"), QStringLiteral("qrlEmitenteEndereco")};
  const QStringList valores{t.PagavelEm, t.EmitenteNome, t.EmitenteCpfCnpj, t.EmitenteEndereco};
  // The four lists run in parallel, with rows at 8, 14, 20 and 26. Only the last, the address, may
  // wrap, so it is 10 high instead of 6.
  for (int i = 0; i < 4; ++i) {
    texto(c2, nomesRot[i], QRectF(3, 8 + i * 6, 30, 6), rotulos[i], 10);
    texto(c2, nomes[i], QRectF(33, 8 + i * 6, w - 36, i == 3 ? 10 : 6), valores[i], 10).QuebrarLinhas = i == 3;
  }

  TBanda& c3 = c2.Filho(22);
  c3.Nome = QStringLiteral("ChildBand3");
  c3.LinhaAbaixo = true;
  lados(c3);
  const double regua = Unidades96(300);
  // The date ends at w - regua - 7, 4 units before the signature rule begins, and its box ends at
  // 14, the height of the rule.
  texto(c3, QStringLiteral("qrlEmissao"), QRectF(3, 8, w - regua - 10, 6), t.Emissao, 10, false,
        Qt::AlignRight | Qt::AlignVCenter);
  c3.Adicionar(TTipoElemento::teLinha, QRectF(w - 3 - regua, 14, regua, 0));
  texto(c3, QStringLiteral("QRLabel11"), QRectF(w - 3 - regua, 15, regua, 5), kAssinatura, 9, false, Qt::AlignCenter);
  return r;
}

}  // namespace NotaPromissoria

// The position of each option matters: BtnPrintClick recognises "MiniImpressora" by index 4, so a
// new option placed before it would shift that test.
TrptNotaPromissoria::TrptNotaPromissoria(QWidget* pai)
    : TdlgTipoImpressao(pai, kCaptionNota,
                        {QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("Matricial (Contínuo)"),
                         QStringLiteral("Matricial (Bobina)"), QStringLiteral("MiniImpressora")}) {
  setObjectName(QStringLiteral("TrptNotaPromissoria"));
}

// The saved choices are loaded before the base class handles the event, and again each time the
// dialog is shown.
void TrptNotaPromissoria::showEvent(QShowEvent* e) {
  LerConfiguracao(false);
  TdlgTipoImpressao::showEvent(e);
}

// The choices are saved before printing, so they are kept even if the printing fails. The two
// callbacks build the note only when called, from whatever Nota holds at that moment.
void TrptNotaPromissoria::BtnPrintClick() {
  const TCursorEspera cursor;
  GravarConfiguracao();
  const bool impresso = ImprimirNoTipo([this](bool a5) { return NotaPromissoria::Pagina(Nota, a5); },
                                       [this] { return NotaPromissoria::LinhasBobina(Nota); });
  if (!impresso && cbTipoImpressora->currentIndex() == 4) ImprimirMiniImpressora();
}

void TrptNotaPromissoria::ImprimirMiniImpressora() {
  // Without a mini printer the method ends silently; the message below is for one that fails while
  // printing.
  if (!ImpressaoMini::TemMiniImpressora()) return;
  try {
    ImpressaoMini::Imprimir(NotaPromissoria::ImpressaoMiniImpressora(Nota));
  } catch (const std::exception&) {
    // The exception's own text is dropped, so whatever failure occurs, in building the lines or in
    // sending them, shows this same message.
    Mensagem(QStringLiteral("Mini-Impressora Não CONECTADA"), windowTitle(), MB::OK | MB::ICONERROR);
  }
}
