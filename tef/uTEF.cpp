/*
 * Keeps a journal of card payments in INI files and settles, at the next start, those left open. A
 * payment is registered in the journal list and written to disk at once; unsettled ones can also
 * be copied to a second file of waiting cards. At start both files are merged, a pluggable lookup
 * tells whether each card's sale was stored, and the card is confirmed, undone or kept waiting.
 * ImpressoCCD marks a settled entry throughout. The data folder, clock and sale lookup are
 * process-wide settings that should be in place before the functions that read them run. Small
 * helpers format fields, receipts and invoice card data.
 */
#include "tef/uTEF.h"

#include "core/UGetSerial.h"
#include "core/UString.h"
#include "shell/UArquivoIni.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUuid>
#include <QtCore/QVariant>

#include <algorithm>
#include <utility>

namespace {

// A function-local static is built on first use, so the folder can be set or read even while other
// static objects are still being initialised.
QString& PastaDados() {
  static QString pasta;
  return pasta;
}
std::function<QDateTime()>& Relogio() {
  static std::function<QDateTime()> relogio;
  return relogio;
}

// A receipt copy as one INI value: backslashes doubled, line breaks as \n,
// and a blank at either end as \s (the INI reader trims values).
QString CodificarLinhas(const QStringList& linhas) {
  QString v = linhas.join(QLatin1Char('\n'));
  // Backslashes go first, since the later replacements add backslashes of their own that must not
  // be doubled. A typed backslash followed by n is stored as two backslashes and n, and so stays
  // distinct from a real line break.
  v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  v.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
  v.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
  // A value that is one single blank is turned into \s here, so the check for a trailing blank
  // below no longer matches and it is encoded once.
  if (v.startsWith(QLatin1Char(' '))) v.replace(0, 1, QStringLiteral("\\s"));
  if (v.endsWith(QLatin1Char(' '))) v.replace(v.size() - 1, 1, QStringLiteral("\\s"));
  return v;
}

// Reverses CodificarLinhas in one left-to-right pass. Successive replacements could not do it,
// because they might pair the second half of a doubled backslash with the letter after it.
QStringList DecodificarLinhas(const QString& v) {
  // Splitting an empty text would give a list with one empty line, so an absent receipt is
  // returned as an empty list instead.
  if (v.isEmpty()) return {};
  QString t;
  t.reserve(v.size());
  for (qsizetype i = 0; i < v.size(); ++i) {
    const QChar c = v.at(i);
    // A lone backslash at the very end has nothing to escape and is kept as it is.
    if (c == QLatin1Char('\\') && i + 1 < v.size()) {
      const QChar n = v.at(++i);
      if (n == QLatin1Char('n'))
        t += QLatin1Char('\n');
      else if (n == QLatin1Char('r'))
        t += QLatin1Char('\r');
      else if (n == QLatin1Char('s'))
        t += QLatin1Char(' ');
      else
        t += n;
    } else {
      t += c;
    }
  }
  // Empty lines survive, also at the end: "a\n\nb" gives three lines.
  return t.split(QLatin1Char('\n'));
}

// The amount in its shortest form with the decimal comma ("12,5").
QString TextoValor(Currency v) {
  // Relies on the four decimals being there: "12,5000" loses its zeros and becomes "12,5", while
  // "100,0000" stops at the comma and becomes "100". Without decimals the loop would eat the zeros
  // of a whole number.
  QString t = v.ToString(4);
  while (t.endsWith(QLatin1Char('0'))) t.chop(1);
  if (t.endsWith(QLatin1Char(','))) t.chop(1);
  return t;
}

}  // namespace

void DefinirPastaDadosTEF(const QString& pasta) { PastaDados() = pasta; }

// An empty folder setting falls back to the application's folder, so setting an empty text
// restores the default.
QString PastaDadosTEF() {
  if (!PastaDados().isEmpty()) return PastaDados();
  return PastaAplicacao();
}

void DefinirRelogioTEF(std::function<QDateTime()> relogio) { Relogio() = std::move(relogio); }

// The replaceable clock is asked anew on each call; with none set, the local system time is used.
QDateTime AgoraTEF() { return Relogio() ? Relogio()() : QDateTime::currentDateTime(); }

namespace {
TConsultaVendaCartao& ConsultaVendaCartao() {
  static TConsultaVendaCartao c;
  return c;
}
}  // namespace

// Hands back the lookup that was in force, which may be empty, so that a caller can put it back
// afterwards.
TConsultaVendaCartao DefinirConsultaVendaCartao(TConsultaVendaCartao consulta) {
  return std::exchange(ConsultaVendaCartao(), std::move(consulta));
}

// Asks the installed lookup about the card's sale. No lookup, a blank control number or an
// exception in the lookup all give Desconhecida, which makes the settling at start keep the card
// rather than confirm or undo it on a guess.
TSituacaoVendaCartao SituacaoVendaCartao(const TIdentidadeCartao& Cartao) {
  if (!ConsultaVendaCartao() || Cartao.NumeroControle.trimmed().isEmpty()) return TSituacaoVendaCartao::Desconhecida;
  // The lookup receives a copy with number and key trimmed, so stray blanks from a stored value do
  // not spoil its comparison.
  TIdentidadeCartao c = Cartao;
  c.NumeroControle = c.NumeroControle.trimmed();
  c.Chave = c.Chave.trimmed();
  try {
    return ConsultaVendaCartao()(c);
  } catch (...) {
    return TSituacaoVendaCartao::Desconhecida;
  }
}

QString NovaChaveCartao() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Finds the stored identity for a control number, walking the journal first and the waiting cards
// second, newest entry first. An amount match ends the search; otherwise the first entry with that
// number is remembered. For number 15 and 50,00, a waiting entry of 50,00 wins over a journal
// entry of 20,00, although the journal was read earlier.
TIdentidadeCartao IdentidadeRegistradaDoCartao(const QString& NumeroControle, Currency Valor) {
  TListaTransacoesEfetuadas pendentes, diario;
  LerCartoesPendentesTEF(pendentes);
  diario.LerArquivo();
  // The latest unsettled entry of that number (one of that amount first): a
  // number that came round names the newest card.
  const TTransacaoEfetuada* achado = nullptr;
  for (const TListaTransacoesEfetuadas* l : {&diario, &pendentes})
    for (int i = l->Count() - 1; i >= 0; --i) {
      const TTransacaoEfetuada& t = *l->Items(i);
      if (t.NumeroControle.trimmed() != NumeroControle.trimmed() || t.ImpressoCCD) continue;
      // Either amount may match, since the two differ when a discount was given: a charge of
      // 100,00 with 5,00 off is stored as ValorTransacao 100,00 and ValorOperacao 95,00.
      if (t.ValorTransacao == Valor || t.ValorOperacao == Valor) return t.Identidade();
      if (!achado) achado = &t;
    }
  if (achado) return achado->Identidade();
  // Nothing stored matches, so the identity carries just number and amount, without the key or
  // moment of a registered request.
  TIdentidadeCartao c(NumeroControle.trimmed());
  c.Valor = Valor;
  return c;
}

QString ArquivoCartoesPendentesTEF() {
  return QDir(PastaDadosTEF()).filePath(QStringLiteral("TransacoesTEFPendentes.ini"));
}

// The path must be chosen before reading, because a list without one falls back to the journal's
// file. Entries are appended, so the list passed in should be empty.
void LerCartoesPendentesTEF(TListaTransacoesEfetuadas& lista) {
  lista.SetArquivoDeDados(ArquivoCartoesPendentesTEF());
  lista.LerArquivo();
}

bool HaCartoesPendentesTEF() {
  TListaTransacoesEfetuadas pendentes;
  LerCartoesPendentesTEF(pendentes);
  return pendentes.Count() > 0;
}

// Merges copies of the entries into the waiting cards' file; the caller's entries stay where they
// are.
void GuardarCartoesPendentesTEF(const std::vector<const TTransacaoEfetuada*>& entradas) {
  if (entradas.empty()) return;
  TListaTransacoesEfetuadas pendentes;
  LerCartoesPendentesTEF(pendentes);
  for (const TTransacaoEfetuada* t : entradas) {
    bool ja = false;
    // The comparison runs over what the file held and what this loop has added, so a card that
    // occurs twice in the input is stored once too.
    for (int i = 0; i < pendentes.Count() && !ja; ++i) ja = pendentes.Items(i)->MesmoCartao(*t);
    if (ja) continue;
    pendentes.Add(std::make_unique<TTransacaoEfetuada>(*t));
    GravarLogErro(QStringLiteral("TEF: cartão %1 (%2) guardado para a próxima inicialização.")
                      .arg(t->NumeroControle, t->ValorOperacao.ToString(2)));
  }
  pendentes.GravarArquivo();
}

// Pending events are delivered inside this call, so their handlers may run before it returns; a
// caller has to be in a state that tolerates that.
void ProcessarMensagensTEF() { QCoreApplication::processEvents(); }

void DefinirPropriedade(QObject* objeto, const char* nome, const QVariant& valor) {
  if (objeto) objeto->setProperty(nome, valor);
}

// Splits on line feeds after turning CR LF pairs into them, and drops one empty piece at the end:
// "a\r\nb\r\n" gives two lines, and an empty text gives none. A carriage return standing alone
// stays in its line.
QStringList LinhasDeTexto(const QString& texto) {
  QString t = texto;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList l = t.split(QLatin1Char('\n'));
  if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}

QString NomeDaTabela(const QStringList& tabela, const QString& codigo) {
  // The equals sign is part of the prefix, so code "1" does not match an entry that starts with
  // "10=". The first match wins, and an unknown code gives a null string.
  const QString chave = codigo + QLatin1Char('=');
  for (const QString& l : tabela)
    if (l.startsWith(chave)) return l.mid(chave.size());
  return QString();
}

// Fills in placeholders for fields that are empty and leaves the other values alone, apart from a
// four-character expiry date, which is reformatted.
void CompletarDadosNFCe(TDadosNFCe& d) {
  if (d.BinCartao.isEmpty()) d.BinCartao = QStringLiteral("000000");
  if (d.DonoCartao.isEmpty()) d.DonoCartao = QStringLiteral("Indefinida");
  if (d.DataExpiracao.size() == 4) {
    QString a = d.DataExpiracao.left(2), b = d.DataExpiracao.mid(2, 2);
    // The smaller half goes first, so "1227" and "2712" both become "12/27".
    if (b.toInt() < a.toInt()) std::swap(a, b);
    d.DataExpiracao = a + QLatin1Char('/') + b;
  }
  if (d.DataExpiracao.isEmpty()) d.DataExpiracao = QStringLiteral("00/00");
  if (d.UltimosQuatroDigitos.isEmpty()) d.UltimosQuatroDigitos = QStringLiteral("0000");
  if (d.InstituicaoFinanceira.isEmpty()) d.InstituicaoFinanceira = QStringLiteral("Indefinida");
}

TIdentidadeCartao TTransacaoEfetuada::Identidade() const {
  TIdentidadeCartao c(NumeroControle.trimmed());
  c.Chave = Chave.trimmed();
  c.Valor = ValorTransacao;
  c.Momento = Momento;
  return c;
}

// Two entries are the same card when their trimmed numbers agree and their keys do not contradict
// each other. An entry of number 15 without a key therefore matches number 15 with key A and also
// number 15 with key B, though those two do not match one another.
bool TTransacaoEfetuada::MesmoCartao(const TTransacaoEfetuada& outra) const {
  // An entry without a key (an older build's) cannot be told apart by it.
  if (NumeroControle.trimmed() != outra.NumeroControle.trimmed()) return false;
  const QString a = Chave.trimmed(), b = outra.Chave.trimmed();
  return a.isEmpty() || b.isEmpty() || a == b;
}

// ---- TListaTransacoesEfetuadas ----

int TListaTransacoesEfetuadas::Add(std::unique_ptr<TTransacaoEfetuada> item) {
  fItens.push_back(std::move(item));
  return Count() - 1;
}

bool TListaTransacoesEfetuadas::TemControle(const QString& NumeroControle) const {
  const QString n = NumeroControle.trimmed();
  return std::any_of(fItens.begin(), fItens.end(), [&](const auto& t) { return t->NumeroControle.trimmed() == n; });
}

// The pointers are borrowed from the list, which keeps ownership. They dangle once their entries
// are removed, for instance by RemoverPendentes.
std::vector<const TTransacaoEfetuada*> TListaTransacoesEfetuadas::Pendentes() const {
  std::vector<const TTransacaoEfetuada*> r;
  for (const auto& t : fItens)
    if (!t->ImpressoCCD) r.push_back(t.get());
  return r;
}

void TListaTransacoesEfetuadas::RemoverPendentes() {
  std::erase_if(fItens, [](const auto& t) { return !t->ImpressoCCD; });
}

// Settles the default path on first need and then keeps it, so changing the data folder later does
// not move a list that has already been read or written.
void TListaTransacoesEfetuadas::AssegurarArquivo() {
  if (fArquivoDeDados.isEmpty())
    fArquivoDeDados = QDir(PastaDadosTEF()).filePath(QStringLiteral("ListaTransacoesEfetuadas.ini"));
}

// Appends the file's entries to those already in memory; a list that is read again has to be
// cleared first or its entries appear twice.
void TListaTransacoesEfetuadas::LerArquivo() {
  AssegurarArquivo();
  TArquivoIni ini(fArquivoDeDados);
  // A missing or unreadable count becomes 0 and nothing is loaded. Sections are numbered from 0,
  // so a count of 2 reads "0" and "1".
  const int qtde = ini.LerTexto(QStringLiteral("GERAL"), QStringLiteral("QTDE"), QStringLiteral("0")).toInt();
  for (int i = 0; i < qtde; ++i) {
    const QString s = QString::number(i);
    auto e = std::make_unique<TTransacaoEfetuada>();
    e->NumeroControle = ini.LerTexto(s, QStringLiteral("NumeroControle"));
    e->COO = ini.LerTexto(s, QStringLiteral("COO"), QStringLiteral("0")).toInt();
    e->FormaPgto = ini.LerTexto(s, QStringLiteral("FormaPgto"));
    e->Comprovante1Via = DecodificarLinhas(ini.LerTexto(s, QStringLiteral("Comprovante1Via")));
    e->Comprovante2Via = DecodificarLinhas(ini.LerTexto(s, QStringLiteral("Comprovante2Via")));
    e->QtdeParcelas = ini.LerTexto(s, QStringLiteral("QtdeParcelas"), QStringLiteral("0")).toInt();
    e->ValorOperacao = Currency::FromString(ini.LerTexto(s, QStringLiteral("ValorOperacao")));
    e->ImpressoCCD = ini.LerTexto(s, QStringLiteral("ImpressoCCD"), QStringLiteral("0")) == QLatin1String("1");
    const int tipo = ini.LerTexto(s, QStringLiteral("Tipo"), QStringLiteral("0")).toInt();
    // The range check comes before the cast, so a number outside the known types becomes ttCredito
    // instead of an invalid enum value.
    e->Tipo = (tipo >= ttCredito && tipo <= ttPrivateLabel) ? static_cast<TTipoTransacao>(tipo) : ttCredito;
    e->Chave = ini.LerTexto(s, QStringLiteral("Chave"));
    e->ValorTransacao = Currency::FromString(ini.LerTexto(s, QStringLiteral("ValorTransacao")));
    // A missing or malformed moment gives an invalid date, which GravarArquivo writes back as an
    // empty value.
    e->Momento = QDateTime::fromString(ini.LerTexto(s, QStringLiteral("Momento")), Qt::ISODate);
    e->Impresso = ini.LerTexto(s, QStringLiteral("Impresso"), QStringLiteral("0")) == QLatin1String("1");
    e->ConfirmacaoEnviada = ini.LerTexto(s, QStringLiteral("ConfirmacaoEnviada"), QStringLiteral("0")) == QLatin1String("1");
    e->Abandonado = ini.LerTexto(s, QStringLiteral("Abandonado"), QStringLiteral("0")) == QLatin1String("1");
    Add(std::move(e));
  }
}

// Writes the whole list under the keys LerArquivo reads; a field added to one must be added to the
// other or it is lost over a restart.
void TListaTransacoesEfetuadas::GravarArquivo() {
  AssegurarArquivo();
  TArquivoIni ini(fArquivoDeDados);
  // The count bounds the reading, so a section numbered beyond it is not loaded.
  ini.GravarTexto(QStringLiteral("GERAL"), QStringLiteral("QTDE"), QString::number(Count()));
  for (int i = 0; i < Count(); ++i) {
    const QString s = QString::number(i);
    const TTransacaoEfetuada& e = *Items(i);
    ini.GravarTexto(s, QStringLiteral("NumeroControle"), e.NumeroControle);
    ini.GravarTexto(s, QStringLiteral("COO"), QString::number(e.COO));
    ini.GravarTexto(s, QStringLiteral("FormaPgto"), e.FormaPgto);
    ini.GravarTexto(s, QStringLiteral("Comprovante1Via"), CodificarLinhas(e.Comprovante1Via));
    ini.GravarTexto(s, QStringLiteral("Comprovante2Via"), CodificarLinhas(e.Comprovante2Via));
    ini.GravarTexto(s, QStringLiteral("QtdeParcelas"), QString::number(e.QtdeParcelas));
    ini.GravarTexto(s, QStringLiteral("ValorOperacao"), TextoValor(e.ValorOperacao));
    ini.GravarTexto(s, QStringLiteral("ImpressoCCD"), e.ImpressoCCD ? QStringLiteral("1") : QStringLiteral("0"));
    ini.GravarTexto(s, QStringLiteral("Tipo"), QString::number(static_cast<int>(e.Tipo)));
    ini.GravarTexto(s, QStringLiteral("Chave"), e.Chave);
    ini.GravarTexto(s, QStringLiteral("ValorTransacao"), TextoValor(e.ValorTransacao));
    // This ISO format has no milliseconds, so a reloaded moment can differ from the one in memory
    // by a fraction of a second.
    ini.GravarTexto(s, QStringLiteral("Momento"), e.Momento.isValid() ? e.Momento.toString(Qt::ISODate) : QString());
    ini.GravarTexto(s, QStringLiteral("Impresso"), e.Impresso ? QStringLiteral("1") : QStringLiteral("0"));
    ini.GravarTexto(s, QStringLiteral("ConfirmacaoEnviada"), e.ConfirmacaoEnviada ? QStringLiteral("1") : QStringLiteral("0"));
    ini.GravarTexto(s, QStringLiteral("Abandonado"), e.Abandonado ? QStringLiteral("1") : QStringLiteral("0"));
  }
  ini.Salvar();
}

// Removes the file alone: entries in memory stay, and a list whose path was never settled deletes
// nothing.
void TListaTransacoesEfetuadas::ApagaArquivo() {
  if (!fArquivoDeDados.isEmpty()) QFile::remove(fArquivoDeDados);
}

// ---- ATEF ----

ATEF::ATEF() : fTransacoesEfetuadas(std::make_unique<TListaTransacoesEfetuadas>()) {}
ATEF::~ATEF() = default;

QString ATEF::CampoTexto(const QString& Texto, int Tamanho) {
  // Cutting comes first because leftJustified pads but does not shorten by default; together they
  // give exactly Tamanho characters.
  return Texto.left(Tamanho).leftJustified(Tamanho, QLatin1Char(' '));
}

QString ATEF::CampoInteiro(qint64 Valor, int Tamanho) {
  // Zeros fill the left side: 42 in a width of 5 gives "00042".
  return QString::number(Valor).left(Tamanho).rightJustified(Tamanho, QLatin1Char('0'));
}

QString ATEF::CampoValor(int Tamanho, int Decimais, Currency Valor) {
  return RemoverCaracteresEspeciais(Valor.ToString(Decimais), false).left(Tamanho).rightJustified(Tamanho, QLatin1Char('0'));
}

// Journals a payment and saves it immediately, so that a restart still finds it.
void ATEF::RegistrarTransacao(const TTransacao& Transacao, const QStringList& Via1, const QStringList& Via2,
                              Currency Desconto) {
  auto e = std::make_unique<TTransacaoEfetuada>();
  // The number comes from the object's current state, not from Transacao, so this has to run while
  // GetNumControle still answers for this payment.
  e->NumeroControle = GetNumControle();
  e->COO = Transacao.COO;
  e->FormaPgto = Transacao.NomeFormaPG;
  e->Comprovante1Via = Via1;
  e->Comprovante2Via = Via2;
  e->QtdeParcelas = Transacao.NumeroParcelas;
  // Holds the amount after the discount, while ValorTransacao below keeps the full amount that
  // identifies the request.
  e->ValorOperacao = Transacao.Valor - Desconto;
  e->ImpressoCCD = false;
  e->Tipo = Transacao.Tipo;
  e->Chave = Transacao.Chave;
  e->ValorTransacao = Transacao.Valor;
  e->Momento = AgoraTEF();
  fTransacoesEfetuadas->Add(std::move(e));
  fTransacoesEfetuadas->GravarArquivo();
  TipoImpressao = tiVenda;
}

// Journals a request that was given up. No control number is filled in, so the key passed in is
// what tells it from other such entries, and the Abandonado flag makes the start treat it without
// asking for a sale.
void ATEF::RegistrarAbandonado(const TTransacao& Transacao, const QString& Chave) {
  auto e = std::make_unique<TTransacaoEfetuada>();
  e->Chave = Chave;
  e->COO = Transacao.COO;
  e->FormaPgto = Transacao.NomeFormaPG;
  e->QtdeParcelas = Transacao.NumeroParcelas;
  e->ValorOperacao = e->ValorTransacao = Transacao.Valor;
  e->Tipo = Transacao.Tipo;
  e->Momento = AgoraTEF();
  e->Abandonado = true;
  fTransacoesEfetuadas->Add(std::move(e));
  fTransacoesEfetuadas->GravarArquivo();
}

// The journal keeps these entries as well; a card present in both files is reduced to one by the
// merge at start.
void ATEF::GuardarPendentesParaInicio() { GuardarCartoesPendentesTEF(GetTransacoesEfetuadas().Pendentes()); }

// Settles the cards left by an earlier run and returns the text to show, empty when there is
// nothing to tell. It first merges and saves the cards, then confirms those whose sale is stored,
// and undoes the rest only if no card has to wait.
QString AcertarCartoesPendentesPorVenda(ATEF& tef) {
  TListaTransacoesEfetuadas pendentes;
  LerCartoesPendentesTEF(pendentes);
  TListaTransacoesEfetuadas& diario = tef.GetTransacoesEfetuadas();
  diario.Clear();
  diario.LerArquivo();
  // Every unsettled card in one file from here on (the waiting cards' file),
  // so that each step of the start is noted where the next start reads it.
  TListaTransacoesEfetuadas cartoes;
  cartoes.SetArquivoDeDados(ArquivoCartoesPendentesTEF());
  // Waiting cards go in before the journal, so when both hold a card the waiting copy is kept,
  // with its own flags such as ConfirmacaoEnviada. Entries already settled are left out.
  for (TListaTransacoesEfetuadas* l : {&pendentes, &diario})
    for (int i = 0; i < l->Count(); ++i) {
      const TTransacaoEfetuada& t = *l->Items(i);
      bool ja = t.ImpressoCCD;
      for (int j = 0; j < cartoes.Count() && !ja; ++j) ja = cartoes.Items(j)->MesmoCartao(t);
      if (!ja) cartoes.Add(std::make_unique<TTransacaoEfetuada>(t));
    }
  // Saved before the journal is deleted: a stop between the two steps leaves a card in both files,
  // which the next merge sorts out, rather than in neither.
  if (cartoes.Count() > 0) cartoes.GravarArquivo();
  diario.ApagaArquivo();
  diario.Clear();
  auto rotulo = [](const TTransacaoEfetuada& t) {
    return t.NumeroControle + QStringLiteral(" (R$ ") + t.ValorOperacao.ToString(2) + QLatin1Char(')');
  };
  // The entries in desfeitos and abandonados are provisional until the undo below has really run.
  QStringList confirmados, desfeitos, mantidos, reimprimir, abandonados;
  for (int i = 0; i < cartoes.Count(); ++i) {
    TTransacaoEfetuada& t = *cartoes.Items(i);
    if (t.Abandonado) {
      // Given up while the library was silent: no sale took it.
      abandonados << QStringLiteral("R$ ") + t.ValorOperacao.ToString(2) +
                         (t.NumeroControle.trimmed().isEmpty() ? QString()
                                                               : QStringLiteral(" (controle ") + t.NumeroControle + QLatin1Char(')'));
      continue;
    }
    // Its own sale: the one whose card line recorded this request's key,
    // number and amount, never another that a number come round names.
    switch (SituacaoVendaCartao(t.Identidade())) {
      case TSituacaoVendaCartao::Gravada: {
        bool ok = t.ConfirmacaoEnviada;
        if (ok) {
          // Sent before the station went down: the client took it (it cannot
          // be asked), and a second confirmation of the number could take
          // another card's.
          GravarLogErro(QStringLiteral("TEF: cartão %1: a confirmação já tinha sido enviada; não é enviada de novo.")
                            .arg(t.NumeroControle));
        } else {
          // The flag reaches the disk before the call. If the station stops during the
          // confirmation, the next start finds it set and does not send a second one.
          t.ConfirmacaoEnviada = true;
          cartoes.GravarArquivo();
          try {
            ok = tef.Confirmacao(t.Tipo, t.NumeroControle);
          } catch (const std::exception& e) {
            GravarLogErro(QStringLiteral("TEF: confirmação do cartão %1 na inicialização: ").arg(t.NumeroControle) +
                          MensagemDe(e));
          }
          // Answered: refused or failed, it may go again at the next start.
          if (!ok) t.ConfirmacaoEnviada = false;
        }
        // A confirmed card counts as settled from here, and saving after each card means a stop
        // halfway through the loop keeps the results obtained so far.
        t.ImpressoCCD = ok;
        cartoes.GravarArquivo();
        (ok ? confirmados : mantidos) << rotulo(t);
        // Confirmed but its receipt was not marked as printed, so the operator is told to reprint
        // it; the card is then named in two parts of the message.
        if (ok && !t.Impresso) reimprimir << rotulo(t);
        break;
      }
      case TSituacaoVendaCartao::NaoGravada: desfeitos << rotulo(t); break;
      case TSituacaoVendaCartao::Desconhecida: mantidos << rotulo(t); break;
    }
  }
  // This branch is also taken when there were no cards at all, so FinalizaTransacao runs then too.
  if (mantidos.isEmpty()) {
    // Undoes every card the client holds unconfirmed (those whose sale is
    // not stored among them); a failure keeps the files for the next start.
    tef.FinalizaTransacao();
    cartoes.ApagaArquivo();
  } else {
    // An undo now would take the kept cards with it: all wait.
    TListaTransacoesEfetuadas novos;
    // The new list is not read from the file first, so saving it replaces the stored cards with
    // just the unsettled ones.
    novos.SetArquivoDeDados(ArquivoCartoesPendentesTEF());
    for (int i = 0; i < cartoes.Count(); ++i)
      if (!cartoes.Items(i)->ImpressoCCD) novos.Add(std::make_unique<TTransacaoEfetuada>(*cartoes.Items(i)));
    novos.GravarArquivo();
    // Nothing was undone in this branch, so these cards are reported as pending. With one card
    // confirmed, one without a stored sale and one unknown, the file keeps two and the message
    // names one confirmed and two pending.
    mantidos << desfeitos << abandonados;
    desfeitos.clear();
    abandonados.clear();
  }
  // Each group that has cards adds one sentence ending in a carriage return, and the last one is
  // trimmed off on return.
  QString texto;
  if (!confirmados.isEmpty())
    texto += QStringLiteral("Pagamento com cartão confirmado, pois a venda dele está gravada: ") +
             confirmados.join(QStringLiteral(", ")) + QLatin1Char('\r');
  if (!reimprimir.isEmpty())
    texto += QStringLiteral("Comprovante do pagamento com cartão não impresso; reimprima-o pelo menu do TEF: ") +
             reimprimir.join(QStringLiteral(", ")) + QLatin1Char('\r');
  if (!desfeitos.isEmpty())
    texto += QStringLiteral("Pagamento com cartão desfeito, pois a venda dele não foi gravada: ") +
             desfeitos.join(QStringLiteral(", ")) + QLatin1Char('\r');
  if (!abandonados.isEmpty())
    texto += QStringLiteral("Pagamento com cartão abandonado quando o TEF não respondeu, desfeito: ") +
             abandonados.join(QStringLiteral(", ")) + QLatin1Char('\r');
  if (!mantidos.isEmpty())
    texto += QStringLiteral("Pagamento com cartão ainda pendente, resolvido na próxima inicialização: ") +
             mantidos.join(QStringLiteral(", ")) + QLatin1Char('\r');
  if (!texto.isEmpty()) GravarLogErro(QStringLiteral("TEF na inicialização: ") + texto.trimmed());
  return texto.trimmed();
}
