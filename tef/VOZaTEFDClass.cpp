/*
 * Keeps a TEF transaction as sorted text lines, maps those lines to request and response records,
 * and gives back ends a shared way to settle what an interrupted run left behind. Request setters
 * write their field and its line together, while a response goes the other way: the file is read
 * into lines and ConteudoToProperty of the concrete class fills the fields. TVOZaTEFDClass holds
 * one current response that the argument-free CNF and NCN read, so the right file must be loaded
 * before either is called. A backup is written before a receipt is printed and deleted once the
 * transaction is dealt with, so a file found later marks a transaction still to be confirmed or
 * undone. The owner supplies the printer state, the messages, the event handlers and the list of
 * pending responses.
 */
#include "tef/VOZaTEFDClass.h"

#include "core/UEsperaJanela.h"
#include "core/uCustomField.h"
#include "tef/VOZaTEFD.h"
#include "tef/VOZaTEFDCliSiTef.h"
#include "tef/VOZaTEFDTXT.h"
#include "tef/uTEF.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <algorithm>

namespace {

// The name tables are indexed by the numeric enum value, so their order and length must follow the
// enums in the header. gpCliSiTef has the value 4 and picks the fifth entry; a value added to an
// enum needs its name at the same place here.
const char* const kNomesGP[] = {"gpNenhum",  "gpTefDial",   "gpTefDisc",   "gpHiperTef",  "gpCliSiTef", "gpTefGpu",
                                "gpVeSPague", "gpBanese",   "gpTefAuttar", "gpGoodCard",  "gpFoxWin",   "gpCliDTEF",
                                "gpPetrocard", "gpCrediShop", "gpTicketCar", "gpConvCard"};
const char* const kNomesMsg[] = {"opmOK",         "opmYesNo",          "opmExibirMsgOperador", "opmRemoverMsgOperador",
                                 "opmExibirMsgCliente", "opmRemoverMsgCliente", "opmDestaqueVia"};
const char* const kNomesECF[] = {"opeAbreGerencial", "opeFechaGerencial", "opePulaLinhas",    "opeSubTotalizaCupom",
                                 "opeFechaCupom",    "opeFechaVinculado", "opeCancelaCupom", "opeImprimePagamentos"};
const char* const kNomesInfo[] = {"ineSubTotal", "ineEstadoECF", "ineTotalAPagar"};

// The time stamp of the log lines: "dd/mm hh:nn:ss:zzz".
QString CarimboLog() { return AgoraTEF().toString(QStringLiteral("dd/MM hh:mm:ss:zzz")); }

}  // namespace

QString NomeTipoGP(TVOZaTEFDTipo t) { return QString::fromLatin1(kNomesGP[t]); }
QString NomeOperacaoMensagem(TVOZaTEFDOperacaoMensagem o) { return QString::fromLatin1(kNomesMsg[o]); }
QString NomeOperacaoECF(TVOZaTEFDOperacaoECF o) { return QString::fromLatin1(kNomesECF[o]); }
QString NomeInfoECF(TVOZaTEFDInfoECF o) { return QString::fromLatin1(kNomesInfo[o]); }

// Padding fills up to three digits and cuts nothing off: (899, 2) gives "899-002" and (1000, 0)
// gives "1000-000". The leading zeros make the text order of the lines agree with the numeric
// order for codes up to 999.
QString ChaveTEF(int Identificacao, int Sequencia) {
  return QString::number(Identificacao).rightJustified(3, QLatin1Char('0')) + QLatin1Char('-') +
         QString::number(Sequencia).rightJustified(3, QLatin1Char('0'));
}

// ---- TVOZaTEFDLinha ----

QString TVOZaTEFDLinha::Linha() const {
  // The stored text wins. The line is put together from its parts only when there is no text and
  // at least one of the two numbers is set, so a blank object gives an empty line rather than
  // "000-000 = ".
  if (fLinha.isEmpty() && (fIdentificacao || fSequencia))
    return ChaveTEF(fIdentificacao, fSequencia) + QStringLiteral(" = ") + fInformacao.AsString();
  return fLinha;
}

// Text without " = " counts as being all key, although SetLinha gives such a line the numbers 0
// and 0.
QString TVOZaTEFDLinha::Chave() const {
  const QString l = fLinha;
  if (l.isEmpty()) return ChaveTEF(fIdentificacao, fSequencia);
  const qsizetype p = l.indexOf(QStringLiteral(" = "));
  return p < 0 ? l : l.left(p);
}

void TVOZaTEFDLinha::SetLinha(const QString& ALinha) {
  // Loading the same text again is skipped, but empty text goes on, so that it resets the numbers
  // and the value.
  if (ALinha == fLinha && !ALinha.isEmpty()) return;
  fLinha = ALinha;
  // The added blank lets a line whose trailing space was trimmed, such as "010-000 =", still match
  // the separator. The value is cut from the original text below, so the blank does not end up in
  // it.
  const QString t = ALinha + QLatin1Char(' ');
  const qsizetype p = t.indexOf(QStringLiteral(" = "));
  if (p < 0) {
    fInformacao.SetAsString(QString());
    fIdentificacao = 0;
    fSequencia = 0;
    return;
  }
  const QString chave = t.left(p);
  qsizetype d = chave.indexOf(QLatin1Char('-'));  // 0-based position
  // With "0100-005" the dash is at 4, giving code 100 and occurrence 5. With no dash the search
  // gives -1, which is raised to 3 as well, so the first three characters are taken as the code.
  // Parts that are not numbers become 0.
  if (d < 3) d = 3;                                 // a position below 5 (1-based) becomes 4
  bool ok = false;
  const int id = chave.left(d).toInt(&ok);
  fIdentificacao = ok ? id : 0;
  const int seq = chave.mid(d + 1, 3).toInt(&ok);
  fSequencia = ok ? seq : 0;
  fInformacao.SetAsString(ALinha.mid(p + 3));
}

// ---- TVOZaTEFDArquivo ----

int TVOZaTEFDArquivo::Procurar(const QString& Chave) const {
  const QString prefixo = Chave + QStringLiteral(" = ");
  for (int i = 0; i < Count(); ++i) {
    const QString& l = fConteudo.at(i);
    // A line stored as "key =" (empty value after trimming) still matches.
    if (l.startsWith(prefixo) || l == Chave + QStringLiteral(" =")) return i;
  }
  return -1;
}

void TVOZaTEFDArquivo::AdicionarLinha(const QString& ALinha) {
  // The binary search relies on the list being sorted already, which LeArquivo ensures after
  // reading. An equal line is inserted beside the first one and not merged; replacing a key is the
  // work of GravaInformacao.
  const auto pos = std::lower_bound(fConteudo.begin(), fConteudo.end(), ALinha);
  fConteudo.insert(pos, ALinha);
}

TVOZaTEFDLinha& TVOZaTEFDArquivo::GetLinha(int Index) {
  // Each archive has a single current-line object, shared with LeLinha. The returned reference
  // shows other data after the next call to either, so copy what must be kept. Index must lie
  // within 0 and Count() - 1.
  fLinha.SetLinha(fConteudo.at(Index));
  return fLinha;
}

void TVOZaTEFDArquivo::GravaInformacao(const QString& Chave, const QString& Informacao) {
  // The old line goes first, then the new one is placed by its full text, so a key written here
  // replaces its earlier value. An empty value removes the field: writing "" to "012-000" leaves
  // no such line in the file.
  const int i = Procurar(Chave);
  if (i >= 0) fConteudo.removeAt(i);
  if (!Informacao.isEmpty()) AdicionarLinha(Chave + QStringLiteral(" = ") + Informacao);
}

void TVOZaTEFDArquivo::GravaInformacao(int Identificacao, int Sequencia, const QString& Informacao) {
  GravaInformacao(ChaveTEF(Identificacao, Sequencia), Informacao);
}

TVOZaTEFDLinha& TVOZaTEFDArquivo::LeLinha(int Identificacao, int Sequencia) {
  const QString chave = ChaveTEF(Identificacao, Sequencia);
  const int i = Procurar(chave);
  // A missing field is not an error: the caller gets a line with the requested key and a single
  // blank as its value. Use Conteudo() to tell a missing line from a blank one.
  fLinha.SetLinha(i >= 0 ? fConteudo.at(i) : chave + QStringLiteral(" =  "));
  return fLinha;
}

void TVOZaTEFDArquivo::GravarArquivo(const QString& NomeArquivo, bool DoFlushToDisk) const {
  if (NomeArquivo.isEmpty()) return;
  // The content is assembled in memory and handed over in one call, readable and writable by the
  // file's owner only. A failure is turned into EVOZaTEFDArquivo, so callers deal with one
  // exception type for backup files.
  QByteArray dados;
  for (const QString& l : fConteudo) dados += TextoParaAnsi(l) + "\r\n";
  try {
    GravarArquivoInteiro(NomeArquivo, dados, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  } catch (const Exception&) {
    throw EVOZaTEFDArquivo(TextoNativo(QStringLiteral("Erro ao gravar o arquivo: ")) + NomeArquivo);
  }
  if (DoFlushToDisk) DescarregarBuffersDisco(QFileInfo(NomeArquivo).absolutePath());
}

void TVOZaTEFDArquivo::LeArquivo(const QString& NomeArquivo, bool* Cortado) {
  // Clearing comes before any check, so after an exception the archive is empty and does not still
  // hold the previous file's lines.
  Clear();
  const QFileInfo info(NomeArquivo);
  // exists() follows links and answers false for a link whose target is gone. The second test lets
  // such a link go on to the reader instead of reporting it as not found.
  if (!info.exists() && !info.isSymLink())
    throw EVOZaTEFDArquivo(QStringLiteral("Arquivo: \r\n") + NomeArquivo + QStringLiteral("\r\nnão encontrado"));
  // A file of the exchange folders is never followed through a link, never
  // waited on (a FIFO) and never read beyond what a TEF file can hold.
  constexpr qint64 kMaiorArquivoTEF = 1024 * 1024;
  QByteArray dados;
  bool cortado = false;
  try {
    dados = LerInicioArquivoRegular(NomeArquivo, kMaiorArquivoTEF, &cortado);
  } catch (const Exception& e) {
    throw EVOZaTEFDArquivo(e.Message());
  }
  // Callers that pass no Cortado cannot learn that lines are missing, so for them an overlong file
  // is an error and not a partial result.
  if (cortado && !Cortado)
    throw EVOZaTEFDArquivo(QStringLiteral("O arquivo \"%1\" passa de 1 MiB e não é um arquivo do TEF.").arg(NomeArquivo));
  if (Cortado) *Cortado = cortado;
  // When the data read holds no line break at all, lastIndexOf gives -1 and the truncation to 0
  // leaves nothing.
  if (cortado) dados.truncate(dados.lastIndexOf('\n') + 1);  // the line cut at the limit is left out
  const QString texto = AnsiParaTexto(dados);
  QStringList linhas = texto.split(QLatin1Char('\n'));
  for (QString& l : linhas) {
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  }
  // Splitting "A\r\nB\r\n" yields "A", "B" and an empty last piece, which is not a line. Only that
  // one is dropped; empty lines inside the file stay.
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  // The file may come in any order, but AdicionarLinha searches by halves and needs sorted lines.
  std::sort(linhas.begin(), linhas.end());
  fConteudo = linhas;
}

// ---- TVOZaTEFDReq ----

void TVOZaTEFDReq::Clear() {
  fConteudo.Clear();
  fID = 0;
  fHeader.clear();
  fDocumentoVinculado.clear();
  fValorTotal = Currency();
}

void TVOZaTEFDReq::SetHeader(const QString& v) {
  fHeader = v;
  fConteudo.GravaInformacao(0, 0, v);
}

void TVOZaTEFDReq::SetID(int v) {
  fID = v;
  fConteudo.GravaInformacao(1, 0, v ? QString::number(v) : QString());
}

void TVOZaTEFDReq::SetDocumentoVinculado(const QString& v) {
  // Only the digits are kept, and field and line get the same cleaned text: "12-34" is stored as
  // "1234" in both.
  fDocumentoVinculado = SomenteNumeros(v);
  fConteudo.GravaInformacao(2, 0, fDocumentoVinculado);
}

void TVOZaTEFDReq::SetValorTotal(Currency v) {
  fValorTotal = v;
  // The amount is turned into text by the same value type that holds the information of a line, so
  // the format used in the file is decided there.
  DIVOvUroravurur i;
  i.SetAsFloat(v.ToDouble());
  fConteudo.GravaInformacao(3, 0, i.AsString());
}

// ---- TVOZaTEFDResp ----

void TVOZaTEFDResp::Clear() {
  const TVOZaTEFDTipo tipo = TipoGP;
  const QDateTime venc = DataVencimento;
  const QString inst = Instituicao, mod = ModalidadePagto, modD = ModalidadePagtoDescrita, modE = ModalidadeExtenso,
                rede = CodigoRedeAutorizada;
  Header.clear();
  ID = 0;
  DocumentoVinculado.clear();
  ValorTotal = ValorOriginal = Saque = Desconto = TaxaServico = Currency();
  Moeda = 0;
  CMC7.clear();
  TipoPessoa = QLatin1Char(' ');
  DocumentoPessoa.clear();
  DataCheque = QDateTime();
  Rede.clear();
  NSU.clear();
  Finalizacao.clear();
  StatusTransacao.clear();
  TipoTransacao = 0;
  CodigoAutorizacaoTransacao.clear();
  NumeroLoteTransacao = 0;
  DataHoraTransacaoHost = DataHoraTransacaoLocal = QDateTime();
  TipoParcelamento = 0;
  QtdParcelas = 0;
  DataPreDatado = QDateTime();
  NSUTransacaoCancelada.clear();
  DataHoraTransacaoCancelada = QDateTime();
  QtdLinhasComprovante = 0;
  TextoEspecialOperador.clear();
  TextoEspecialCliente.clear();
  Autenticacao.clear();
  Banco.clear();
  Agencia.clear();
  AgenciaDC.clear();
  Conta.clear();
  ContaDC.clear();
  Cheque.clear();
  ChequeDC.clear();
  NomeAdministradora.clear();
  DataHoraTransacaoComprovante = QDateTime();
  Trailer.clear();
  BIN.clear();
  CodigoBandeiraPadrao.clear();
  CorrespBancarios.Itens.clear();
  CodigoOperadoraCelular.clear();
  NomeOperadoraCelular.clear();
  NumeroRecargaCelular.clear();
  ValorRecargaCelular = Currency();
  Parcelas.clear();
  ImagemComprovante1aVia.clear();
  ImagemComprovante2aVia.clear();
  fArqBackup.clear();
  ArqRespPendente.clear();
  fIndiceFPG_ECF.clear();
  fCNFEnviado = false;
  fOrdemPagamento = 0;
  ViaClienteReduzida = false;
  Debito = Credito = Digitado = false;
  ParceladoPor = parcNenhum;
  ValorEntradaCDC = Currency();
  DataEntradaCDC = QDateTime();
  TipoOperacao = opOutras;
  NFCeSAT.Clear();
  IdPagamento = IdRespostaFiscal = 0;
  SerialPOS.clear();
  Estabelecimento.clear();
  fConteudo.Clear();
  // Left as they were: the back end that made it and the fields the
  // response class alone fills.
  TipoGP = tipo;
  DataVencimento = venc;
  Instituicao = inst;
  ModalidadePagto = mod;
  ModalidadePagtoDescrita = modD;
  ModalidadeExtenso = modE;
  CodigoRedeAutorizada = rede;
}

// Only the lines travel; the fields are rebuilt from them by the receiving class. A field set
// directly on the source, without a line, is lost unless it is copied by hand below. Source must
// be another object, because the lines are cleared before they are copied.
void TVOZaTEFDResp::Assign(const TVOZaTEFDResp& Source) {
  fConteudo.Clear();
  for (const QString& l : Source.fConteudo.Conteudo()) fConteudo.AdicionarLinha(l);
  ConteudoToProperty();
  fArqBackup = Source.fArqBackup;
  TipoGP = Source.TipoGP;
  ViaClienteReduzida = Source.ViaClienteReduzida;
}

void TVOZaTEFDResp::LeArquivo(const QString& NomeArquivo, bool* Cortado) {
  // The fields are reset before reading, so a failed load leaves a blank response and not the data
  // of the previous transaction.
  Clear();
  fConteudo.LeArquivo(NomeArquivo, Cortado);
  ConteudoToProperty();
}

void TVOZaTEFDResp::SetIndiceFPG_ECF(const QString& v) {
  fIndiceFPG_ECF = v;
  // The setters for code 899 keep local state in the lines, which lets it survive in the backup
  // file. They change memory only: the file has the new value after the content is written again.
  fConteudo.GravaInformacao(899, 2, v);
}

void TVOZaTEFDResp::SetCNFEnviado(bool v) {
  fCNFEnviado = v;
  // False is written as "N" and does not remove the line, unlike a zero OrdemPagamento below.
  fConteudo.GravaInformacao(899, 1, v ? QStringLiteral("S") : QStringLiteral("N"));
}

void TVOZaTEFDResp::SetOrdemPagamento(int v) {
  fOrdemPagamento = v;
  fConteudo.GravaInformacao(899, 3, v ? QString::number(v) : QString());
}

// ---- TVOZaTEFDRespostasPendentes ----

Currency TVOZaTEFDRespostasPendentes::TotalPago() const {
  Currency t;
  // Cash handed out is not payment for the sale: a response of 150.00 with a Saque of 50.00 counts
  // as 100.00.
  for (const auto& r : fItens) t += r->ValorTotal - r->Saque;
  return CampoUtil::ArredondarCurrency(t, 2);
}

Currency TVOZaTEFDRespostasPendentes::TotalDesconto() const {
  Currency t;
  for (const auto& r : fItens) t += r->Desconto;
  // The sign is turned, so discounts of 5.00 and 2.00 give -7.00.
  return CampoUtil::ArredondarCurrency(-t, 2);
}

Currency TVOZaTEFDRespostasPendentes::SaldoRestante() const {
  Currency t;
  // Responses that already have an OrdemPagamento are left out. With SaldoAPagar 100.00 and one
  // open response of 60.00 with Saque 10.00 and Desconto 5.00, 55.00 is covered and 45.00 remains.
  for (const auto& r : fItens)
    if (r->OrdemPagamento() == 0) t += r->ValorTotal - r->Saque + r->Desconto;
  return CampoUtil::ArredondarCurrency(SaldoAPagar - CampoUtil::ArredondarCurrency(t, 2), 2);
}

// ---- TVOZaTEFDClass ----

TVOZaTEFDClass::TVOZaTEFDClass(TVOZaTEFD* AOwner)
    : fOwner(AOwner), fReq(std::make_unique<TVOZaTEFDReq>()), fResp(std::make_unique<TVOZaTEFDResp>()) {
  if (!AOwner) throw EVOZaTEFDErro(QStringLiteral("TVOZaTEFDClass deve ser criado por TVOZaTEFD"));
  // Numbering starts at the seconds since midnight, so 10:00:00 gives 36000 and the first
  // ProximaSequencia returns 36001. A restart later on the same day therefore does not begin again
  // at 1.
  fSequencia = AgoraTEF().time().msecsSinceStartOfDay() / 1000;
  AOwner->SetEstadoReq(reqNenhum);
  AOwner->SetEstadoResp(respNenhum);
}

TVOZaTEFDClass::~TVOZaTEFDClass() = default;

void TVOZaTEFDClass::SetTipo(TVOZaTEFDTipo t) {
  fTipo = t;
  fResp->TipoGP = t;
}

void TVOZaTEFDClass::TrocarResposta(std::unique_ptr<TVOZaTEFDResp> r) {
  // The old response is destroyed here, so references obtained from Resp() before this call are no
  // longer valid. The new one must not be null; it receives the type because it may have been made
  // without it.
  fResp = std::move(r);
  fResp->TipoGP = fTipo;
}

void TVOZaTEFDClass::SetInicializado(bool v) {
  // The flag itself is not set here: Inicializar of the back end has to set fInicializado, and
  // DesInicializar clears it. Passing true twice runs the start-up twice.
  if (v)
    Inicializar();
  else
    DesInicializar();
}

void TVOZaTEFDClass::DesInicializar() {
  fInicializado = false;
  GravaLog(Name() + QStringLiteral(" DesInicializado"));
}

void TVOZaTEFDClass::VerificaInicializado() {
  if (!fInicializado)
    throw EVOZaTEFDGPNaoInicializado(QStringLiteral("Gerenciador Padrão: ") + Name() +
                                     QStringLiteral(" não foi inicializado"));
}

void TVOZaTEFDClass::GravaLog(const QString& AString, bool Traduz) {
  const QString texto = Traduz ? TraduzirNaoImprimiveis(TextoParaAnsi(AString)) : AString;
  bool tratado = false;
  // The owner's handler sees the text first and can set tratado to keep it out of the file. An
  // empty ArqLOG turns off only the file, not the handler.
  if (fOwner->OnGravarLog) fOwner->OnGravarLog(fOwner->GPAtual(), texto, tratado);
  if (tratado || ArqLOG.isEmpty()) return;
  const QString linha = QStringLiteral("-- ") + CarimboLog() + QStringLiteral(" - ") + texto;
  // A log that cannot be written must not stop a payment, so errors from here on are swallowed.
  // Permissions are narrowed only when this call created the file; those of an existing log are
  // left alone.
  try {
    const bool novo = !QFileInfo::exists(ArqLOG);
    GravarLog(ArqLOG, TextoParaAnsi(linha));
    if (novo) QFile::setPermissions(ArqLOG, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  } catch (...) {
  }
}

std::unique_ptr<TVOZaTEFDResp> TVOZaTEFDClass::CriarResposta(TVOZaTEFDTipo ATipo) const {
  std::unique_ptr<TVOZaTEFDResp> r;
  // The class decides how lines become fields in ConteudoToProperty, so a response must be created
  // with the type of the back end whose lines it will receive.
  if (ATipo == gpCliSiTef)
    r = std::make_unique<TVOZaTEFDRespCliSiTef>();
  else
    r = std::make_unique<TVOZaTEFDRespTXT>();
  r->TipoGP = ATipo;
  return r;
}

bool TVOZaTEFDClass::CNC() {
  // This default refuses by exception and does not return false. Callers handle both, since an
  // overriding back end may answer false.
  throw EVOZaTEFDErro(QStringLiteral("CNC nao efetuado"));
}

void TVOZaTEFDClass::CNF() { CNF(fResp->Rede, fResp->NSU, fResp->Finalizacao, fResp->DocumentoVinculado); }

void TVOZaTEFDClass::NCN() {
  NCN(fResp->Rede, fResp->NSU, fResp->Finalizacao, fResp->ValorTotal, fResp->DocumentoVinculado);
}

QStringList TVOZaTEFDClass::ArquivosBackup() const {
  QStringList lista;
  // The name in the mask separates the back ends sharing one folder, so SetNome must have run
  // before backups are listed or written.
  ListarArquivos(QDir(fOwner->PathBackup()).filePath(QStringLiteral("VOZa_") + Name() + QStringLiteral("_*.tef")),
                 lista, true, 0);
  return lista;
}

void TVOZaTEFDClass::ApagarArquivo(const QString& Nome) {
  if (QFile::exists(Nome) && !QFile::remove(Nome))
    throw EVOZaTEFDArquivo(QStringLiteral("Erro ao apagar o arquivo:\r\n") + Nome);
}

QString TVOZaTEFDClass::CopiarResposta() {
  const QString pasta = fOwner->PathBackup();
  QString nome;
  // The first free number is used, so gaps are filled: with 001 and 003 present the new file is
  // 002.
  for (int n = 1; n <= 999; ++n) {
    nome = QDir(pasta).filePath(QStringLiteral("VOZa_") + Name() + QLatin1Char('_') +
                                QString::number(n).rightJustified(3, QLatin1Char('0')) + QStringLiteral(".tef"));
    if (!QFile::exists(nome)) break;
  }
  GravaLog(fOwner->objectName() + QStringLiteral(" CopiarResposta: ") + fResp->Header + QStringLiteral(" - ") +
           QString::number(fResp->ID) + QStringLiteral(" Arq: ") + nome);
  // The write is flushed to disk, since the file has to outlast a power cut during printing. The
  // name is stored only afterwards, so a failed write leaves no ArqBackup pointing at it.
  fResp->Conteudo().GravarArquivo(nome, true);
  fResp->SetArqBackup(nome);
  return nome;
}

void TVOZaTEFDClass::VerificarTransacoesPendentesClass(bool aVerificarCupom) {
  // Three ways to settle: without the receipt check everything is undone; with a destination
  // handler each payment is decided by its answer; otherwise the printer state decides for all of
  // them.
  if (!aVerificarCupom) {
    CancelarTransacoesPendentesClass();
    return;
  }
  if (fOwner->OnDestinoTransacaoPendente) {
    fOwner->SetGPAtual(fTipo);
    AcertarTransacoesPendentesPorDestino();
    return;
  }
  QChar estado;
  try {
    estado = fOwner->EstadoECF();
  } catch (...) {
    // A printer that cannot be read is treated as state O, which is in the list below, so the
    // transactions are undone. Confirmation needs a state that was really read and is not N, O, P
    // or V.
    estado = QLatin1Char('O');
  }
  fOwner->SetGPAtual(fTipo);
  if (QStringLiteral("NOPV").contains(estado))
    CancelarTransacoesPendentesClass();
  else
    ConfirmarEReimprimirTransacoesPendentes();
}

void TVOZaTEFDClass::CancelarTransacoesPendentesClass() {
  GravaLog(Name() + QStringLiteral(" CancelarTransacoesPendentesClass "));
  QStringList arquivos = ArquivosBackup();
  TVOZaTEFDRespostasPendentes processadas;
  // Cancellations, administrative operations and unconfirmed files first.
  int i = 0, j = arquivos.size() - 1;
  // Splits the list in place: files to go first move to the front and confirmed ones stay at the
  // back. With A confirmed and B not, B is read, moved to 0, and the order becomes B, A. Each pass
  // brings i and j closer, and the last file between them needs no test because its place is right
  // either way. An unreadable file counts as unconfirmed.
  while (j > i) {
    bool confirmado = false;
    try {
      fResp->LeArquivo(arquivos.at(j));
      confirmado = fResp->Header != QLatin1String("CNC") && fResp->Header != QLatin1String("ADM") && fResp->CNFEnviado();
    } catch (...) {
    }
    if (confirmado) {
      --j;
    } else {
      arquivos.move(j, i);
      ++i;
    }
  }
  // The response file comes last, so that if it repeats a transaction already undone from its
  // backup it is recognised in the loop below.
  if (!ArqRespostaPendente().isEmpty() && QFile::exists(ArqRespostaPendente())) arquivos << ArqRespostaPendente();
  while (!arquivos.isEmpty()) {
    const QString nome = arquivos.takeFirst();
    if (!QFile::exists(nome)) continue;
    try {
      fResp->LeArquivo(nome);
      bool casou = false;
      // The same transaction can be present in two files. Text back ends and gpVeSPague compare
      // network, NSU, finalization and amount; the others compare the linked document alone.
      for (int k = 0; k < processadas.Count() && !casou; ++k) {
        const TVOZaTEFDResp* p = processadas.Objects(k);
        if (dynamic_cast<const TVOZaTEFDRespTXT*>(p) != nullptr || fTipo == gpVeSPague)
          casou = p->Rede == fResp->Rede && p->NSU == fResp->NSU && p->Finalizacao == fResp->Finalizacao &&
                  p->ValorTotal == fResp->ValorTotal;
        else
          casou = p->DocumentoVinculado == fResp->DocumentoVinculado;
      }
      if (casou) {
        // A repeated file is only deleted: its transaction was undone with an earlier one and must
        // not be undone twice.
        ApagarArquivo(nome);
        continue;
      }
      // fResp is overwritten by the next file, so the handlers and the list of processed
      // transactions need an object of their own.
      auto copia = CriarResposta(fTipo);
      copia->Assign(*fResp);
      if (fOwner->OnAntesCancelarTransacao) {
        try {
          fOwner->OnAntesCancelarTransacao(*copia);
        } catch (...) {
        }
      }
      // What was not yet confirmed is undone with NCN; a confirmed payment needs a cancellation
      // through CNC. CHQ goes through NCN even when it is marked as confirmed.
      if (!fResp->CNFEnviado() || fResp->Header == QLatin1String("CHQ")) {
        NCN();
      } else if (!CNC()) {
        throw EVOZaTEFDErro(QStringLiteral("CNC nao efetuado"));
      }
      // Deleting comes after the undo, so an exception in NCN or CNC leaves the file in place.
      // Only transactions that got past this line reach the list given to
      // OnDepoisCancelarTransacoes.
      ApagarArquivo(nome);
      processadas.Add(std::move(copia));
    } catch (...) {
      // Kept for the next call; the loop goes on with the next file.
    }
  }
  if (fOwner->OnDepoisCancelarTransacoes) fOwner->OnDepoisCancelarTransacoes(processadas);
}

void TVOZaTEFDClass::ConfirmarEReimprimirTransacoesPendentes() {
  TVOZaTEFDRespostasPendentes& pendentes = fOwner->RespostasPendentes();
  // This is the owner's own list, the one the balance of a sale is computed from, so it is emptied
  // before use and again at the end.
  pendentes.Clear();
  QStringList arquivos = ArquivosBackup();
  const bool haviaArquivos = !arquivos.isEmpty();
  QString nsus;
  while (!arquivos.isEmpty()) {
    const QString nome = arquivos.takeFirst();
    if (!QFile::exists(nome)) continue;
    try {
      fResp->LeArquivo(nome);
      // Confirmation precedes deletion: if CNF fails, the file is still there and the transaction
      // does not enter the list.
      CNF();
      auto copia = CriarResposta(fResp->TipoGP);
      copia->Assign(*fResp);
      pendentes.Add(std::move(copia));
      if (!fResp->NSU.trimmed().isEmpty()) nsus += QStringLiteral("NSU: ") + fResp->NSU + QStringLiteral("\r\n");
      ApagarArquivo(nome);
    } catch (...) {
      // Kept for the next start.
    }
  }
  if (fOwner->OnDepoisConfirmarTransacoes && pendentes.Count() > 0) {
    try {
      fOwner->OnDepoisConfirmarTransacoes(pendentes);
    } catch (...) {
      // The list is emptied before the exception goes on; otherwise these old responses would
      // count as payments in the next SaldoRestante.
      pendentes.Clear();
      throw;
    }
  }
  pendentes.Clear();
  if (haviaArquivos)
    fOwner->DoExibeMsg(opmOK, QStringLiteral("Transação TEF efetuada.\r\nFavor reimprimir último Cupom.\r\n%1\r\n"
                                             "(Para Cielo utilizar os 6 últimos dígitos.)")
                                  .arg(nsus));
}

void TVOZaTEFDClass::AcertarTransacoesPendentesPorDestino() {
  GravaLog(Name() + QStringLiteral(" AcertarTransacoesPendentesPorDestino"));
  QStringList arquivos = ArquivosBackup();
  if (!ArqRespostaPendente().isEmpty() && QFile::exists(ArqRespostaPendente())) arquivos << ArqRespostaPendente();
  QStringList confirmadas, desfeitas, mantidas;
  for (const QString& nome : arquivos) {
    if (!QFile::exists(nome)) continue;
    try {
      fResp->LeArquivo(nome);
      const bool pagamento = fResp->Header == QLatin1String("CRT") || fResp->Header == QLatin1String("CHQ");
      // A negative answer keeps the transaction, zero undoes it and a positive one confirms it.
      // Only CRT and CHQ are put to the handler; other headers, such as ADM, take 0 and are
      // undone.
      const int destino = pagamento ? fOwner->OnDestinoTransacaoPendente(*fResp) : 0;
      const QString nsu = QStringLiteral("NSU: ") + fResp->NSU.trimmed();
      if (destino < 0) {
        mantidas << nsu;
        // The file is left untouched, so the same question is put again the next time pending
        // transactions are settled.
        continue;
      }
      if (destino > 0) {
        // A payment whose confirmation was already sent is not confirmed again; only its file is
        // removed.
        if (!fResp->CNFEnviado()) CNF();
        confirmadas << nsu;
      } else {
        if (!fResp->CNFEnviado() || fResp->Header == QLatin1String("CHQ")) {
          NCN();
        } else if (!CNC()) {
          throw EVOZaTEFDErro(QStringLiteral("CNC nao efetuado"));
        }
        desfeitas << nsu;
      }
      ApagarArquivo(nome);
    } catch (const std::exception& e) {
      // Kept for the next start.
      GravaLog(Name() + QStringLiteral(" pendente mantido: ") + nome + QStringLiteral(" - ") +
               QString::fromUtf8(e.what()));
      // If reading the file itself failed, fResp was cleared first and the NSU shown here is
      // blank; the log line above carries the file name.
      mantidas << QStringLiteral("NSU: ") + fResp->NSU.trimmed();
    }
  }
  GravaLog(Name() + QStringLiteral(" confirmadas: ") + confirmadas.join(QLatin1Char(' ')) +
           QStringLiteral(" desfeitas: ") + desfeitas.join(QLatin1Char(' ')) + QStringLiteral(" mantidas: ") +
           mantidas.join(QLatin1Char(' ')));
  QString texto;
  if (!confirmadas.isEmpty())
    texto += QStringLiteral("Pagamento TEF confirmado: a venda dele está gravada.\r\n") +
             confirmadas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  if (!desfeitas.isEmpty())
    texto += QStringLiteral("Pagamento TEF desfeito: a venda dele não foi gravada.\r\n") +
             desfeitas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  if (!mantidas.isEmpty())
    texto += QStringLiteral("Pagamento TEF ainda pendente (resolvido na próxima inicialização): não foi possível "
                            "consultar a venda dele.\r\n") +
             mantidas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  if (!texto.isEmpty()) fOwner->DoExibeMsg(opmOK, texto.trimmed());
}

void TVOZaTEFDClass::ConferirValorPagamento(Currency Valor) {
  Valor = CampoUtil::ArredondarCurrency(Valor, 2);
  if (Valor <= Currency()) throw EVOZaTEFDErro(QStringLiteral("Valor inválido"));
  const QChar estado = fOwner->EstadoECF();
  if (!QStringLiteral("NPV").contains(estado))
    throw EVOZaTEFDErro(
        QStringLiteral("ECF deve estar em Estado de \"Venda\", \"Pagamento\" ou \"Não Fiscal\""));
  TVOZaTEFDRespostasPendentes& pendentes = fOwner->RespostasPendentes();
  const double sub = fOwner->InfoECFAsDouble(ineSubTotal, -98787158);
  const double aPagar = fOwner->InfoECFAsDouble(ineTotalAPagar, 0);
  // The amount due is stored in the owner's list as a side effect, because SaldoRestante works
  // from it. A subtotal of 100.00 with 30.00 as ineTotalAPagar gives 70.00; one open response of
  // 20.00 leaves a balance of 50.00.
  pendentes.SaldoAPagar = CampoUtil::ArredondarCurrency(Currency::FromDoubleHalfEven(sub - aPagar), 2);
  const Currency saldo = pendentes.SaldoRestante();
  const Currency troco = fOwner->TrocoMaximo;
  // With a balance of 50.00 and a TrocoMaximo of 10.00, a payment of 60.00 passes and 65.00 is
  // refused. With no change allowed, 50.01 is already too much.
  if (troco > Currency()) {
    if (Valor - (saldo + troco) > Currency::FromRaw(100))
      throw EVOZaTEFDErro(QStringLiteral("Operação TEF permite Troco Máximo de R$ ") +
                          troco.ToString(2).replace(QLatin1Char(','), QLatin1Char('.')));
  } else if (Valor > saldo) {
    throw EVOZaTEFDErro(QStringLiteral("Operação TEF deve ser limitada ao Saldo restante a Pagar"));
  }
  const int n = fOwner->NumeroMaximoCartoes();
  if (fOwner->MultiplosCartoes() && n > 0) {
    if (pendentes.Count() >= n)
      throw EVOZaTEFDErro(QStringLiteral("Multiplos Cartões Limitado a %1 operações.").arg(n));
    // The last card allowed has to close the sale. With a limit of 3 and 2 responses pending, 3 -
    // 2 is 1 and the value must equal the balance; with a limit of 1 this holds for the first
    // card. gpCliSiTef is exempt from this test but not from the count above.
    if (fTipo != gpCliSiTef && Valor != saldo && n - pendentes.Count() <= 1)
      throw EVOZaTEFDErro(QStringLiteral("Multiplos Cartões Limitado a %1 operações.\r\n"
                                         "Esta Operação TEF deve ser igual ao Saldo a Pagar")
                              .arg(n));
  }
}

void TVOZaTEFDClass::ImprimirRelatorio() {
  if (fResp->QtdLinhasComprovante == 0) return;
  ExigirRequisicao();
  GravaLog(Name() + QStringLiteral(" ImprimirRelatorio: ") + fReq->Header());
  // The backup is made before the printer is touched, so a crash while printing leaves a file for
  // the pending-transaction routines to find.
  if (GravarBackups) CopiarResposta();
  fOwner->BloquearMouseTeclado(true);
  bool impresso = false;
  bool tentar = true;
  while (tentar) {
    bool exibiuMsg = false;
    QDateTime inicio;
    try {
      QChar estado = fOwner->EstadoECF();
      // A report can be opened only from state L. Whatever is open is closed or cancelled
      // according to its state, and the state is read again because the command alone does not
      // prove that the printer is free.
      if (estado != QLatin1Char('L')) {
        if (estado == QLatin1Char('C'))
          fOwner->ComandarECF(opeFechaVinculado);
        else if (estado == QLatin1Char('G') || estado == QLatin1Char('R'))
          fOwner->ComandarECF(opeFechaGerencial);
        else if (QStringLiteral("NPV").contains(estado))
          fOwner->ComandarECF(opeCancelaCupom);
        estado = fOwner->EstadoECF();
        if (estado != QLatin1Char('L')) throw EVOZaTEFDECF(QStringLiteral("ECF não está LIVRE"));
      }
      inicio = AgoraTEF();
      if (!fResp->TextoEspecialOperador.isEmpty()) {
        exibiuMsg = true;
        fOwner->DoExibeMsg(opmExibirMsgOperador, fResp->TextoEspecialOperador);
      }
      if (!fResp->TextoEspecialCliente.isEmpty()) {
        exibiuMsg = true;
        fOwner->DoExibeMsg(opmExibirMsgCliente, fResp->TextoEspecialCliente);
      }
      // The report is opened at the first copy that has text, so two empty copies print nothing
      // and open nothing. Between copies come the line feed and the request to tear off the paper.
      bool aberto = false;
      for (int via = 1; via <= NumVias(); ++via) {
        const QStringList& texto = via == 1 ? fResp->ImagemComprovante1aVia : fResp->ImagemComprovante2aVia;
        if (texto.isEmpty()) continue;
        if (!aberto) {
          fOwner->ComandarECF(opeAbreGerencial);
          aberto = true;
        } else {
          fOwner->ComandarECF(opePulaLinhas);
          fOwner->DoExibeMsg(opmDestaqueVia, QStringLiteral("Destaque a %1ª Via").arg(via));
        }
        fOwner->ECFImprimeVia(trGerencial, via, texto);
      }
      if (aberto) fOwner->ComandarECF(opeFechaGerencial);
      impresso = true;
      if (exibiuMsg) {
        // Messages stay up for about five seconds, counted from before printing. secsTo gives
        // whole seconds, so the loop ends when it reaches 5, and a print that took longer adds no
        // wait.
        while (inicio.secsTo(AgoraTEF()) <= 4) {
          if (fOwner->Esperar)
            fOwner->Esperar(fOwner->EsperaSleep());
          else {
            EsperarSemEntrada(fOwner->EsperaSleep());
          }
        }
      }
      fOwner->DoExibeMsg(opmRemoverMsgOperador, QString());
      fOwner->DoExibeMsg(opmRemoverMsgCliente, QString());
      tentar = false;
    } catch (const EVOZaTEFDECF&) {
      if (exibiuMsg) {
        fOwner->DoExibeMsg(opmRemoverMsgOperador, QString());
        fOwner->DoExibeMsg(opmRemoverMsgCliente, QString());
      }
      // The answer 6 is the yes of a message box; any other ends the loop with impresso still
      // false. A new attempt starts from the printer state and prints both copies again.
      tentar = fOwner->DoExibeMsg(opmYesNo, QStringLiteral("Erro na impressão.\r\nDeseja tentar novamente ?")) == 6;
    }
  }
  // Each backup is tried once: one that cannot be deleted is reported and
  // left for the next start, never looped on.
  const QString arq = fResp->ArqBackup();
  // CNF or NCN is sent only while the backup exists: a printed receipt confirms the operation and
  // a failed one undoes it.
  if (!arq.isEmpty() && QFile::exists(arq)) {
    try {
      if (impresso)
        CNF();
      else
        NCN();
    } catch (...) {
    }
    // ApagarArquivo would throw here and skip the release of mouse and keyboard below, so the
    // result is tested and reported instead.
    if (!QFile::remove(arq)) {
      GravaLog(QStringLiteral("Erro ao apagar o arquivo: ") + arq);
      fOwner->DoExibeMsg(opmOK, QStringLiteral("Não foi possível apagar o arquivo de backup \"%1\".\r\n"
                                               "Ele será tratado na próxima inicialização do TEF.")
                                    .arg(arq));
    }
  }
  // Input is released before the exception is raised, so the operator can answer whatever the
  // caller shows next.
  fOwner->BloquearMouseTeclado(false);
  if (!impresso) throw EVOZaTEFDECF(QStringLiteral("Impressão de Relatório Falhou"));
}
