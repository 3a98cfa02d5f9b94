/*
 * Holds the records of the NFS-e text files, whose lines are fields joined by "|", and converts
 * them to and from typed values. Fields are kept as the text of the line: setters check and format
 * a value before storing it, getters parse the text again. ToString joins the fields in layout
 * order, and LerLinha takes them back by position. LerLinhasArquivoNfse turns a received file into
 * the lines that LerLinha expects. Reading mostly stores raw text without the setters' checks,
 * except for the taker's data. Refused values raise an Exception with a message in Portuguese.
 */
#include "documents/nfse/UArquivosNFSe.h"

#include "core/Dialogos.h"
#include "core/UEsperaJanela.h"
#include "core/UString.h"
#include "core/UValidadores.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>

namespace {

// A value as it may go into a line: CR, LF and "|" become blanks, then the
// blanks and control characters at both ends go.
QString NfseAparado(const QString& v) {
  // The replacement runs before the trimming, so line breaks at the ends go as blanks too: " a|b"
  // followed by CR LF becomes "a b". A "|" left inside a value would shift the fields after it.
  QString s = v;
  for (QChar& c : s)
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('|')) c = QLatin1Char(' ');
  qsizetype i = 0, f = s.size();
  while (i < f && s[i].unicode() <= 0x20) ++i;
  while (f > i && s[f - 1].unicode() <= 0x20) --f;
  return s.mid(i, f - i);
}
// The setters that use this check the size of the cleaned text, not of what was typed.
QString NfseLimpo(const QString& v) { return RemoverCaracteresEspeciais(NfseAparado(v), false); }
QString NfseSemAcento(const QString& v) { return UString::RemoverAcentos(NfseAparado(v)); }

// Setters call this before assigning, so a refused value leaves the field as it was. The messages
// are UTF-8 literals, hence fromUtf8.
[[noreturn]] void NfseRejeitar(const char* mensagem) { throw Exception(QString::fromUtf8(mensagem)); }

// Two decimals with a point, whatever separator ToString gives: a comma in "10,50" becomes
// "10.50". NfseMoedaPonto reads a text with a comma as 0, so the replacement is what lets the
// amount be read back.
QString NfseMoedaTexto(Currency v) { return v.ToString(2).replace(QLatin1Char(','), QLatin1Char('.')); }
QString NfseMoedaNaoNegativa(Currency v, const char* mensagem) {
  if (v < Currency()) NfseRejeitar(mensagem);
  return NfseMoedaTexto(v);
}
// Only "." as the decimal separator; an unparsable text reads as 0.
Currency NfseMoedaPonto(const QString& t) {
  if (t.contains(QLatin1Char(','))) return {};
  bool ok = false;
  const Currency c = Currency::FromString(t, &ok);
  return ok ? c : Currency();
}
// The year limits keep "yyyy" at four digits without a sign, so the stored date has ten
// characters.
bool NfseDataValida(const QDate& d) { return d.isValid() && d.year() >= 1 && d.year() <= 9999; }
QString NfseDataTexto(const QDate& d, const char* mensagem) {
  if (!NfseDataValida(d)) NfseRejeitar(mensagem);
  // In Qt's format MM is the month; lowercase mm would print minutes.
  return d.toString(QStringLiteral("yyyy-MM-dd"));
}
QDate NfseLerData(const QString& t) { return TextoParaData(QStringLiteral("yyyy-mm-dd"), t); }
// False is written as "2", not "0". The getters compare with "1", so an empty or unknown text
// reads as false.
QString NfseBool(bool b) { return b ? QStringLiteral("1") : QStringLiteral("2"); }
// Empty, non-numeric or overflowing text gives 0, which the caller cannot tell from a real zero.
int NfseInteiro(const QString& t) { return t.toInt(); }
QString NfseNoMaximo(const QString& v, int n, const char* mensagem) {
  // A longer text is refused, not cut. The size counts UTF-16 units after the caller's cleaning,
  // and an empty text passes.
  if (v.size() > n) NfseRejeitar(mensagem);
  return v;
}
QString NfseExato(const QString& v, int n, const char* mensagem) {
  // An empty text fails here as well, so the fields checked this way are mandatory once their
  // setter is called.
  if (v.size() != n) NfseRejeitar(mensagem);
  return v;
}
// The field at a position of a split line; a short line stops the reading.
const QString& NfseCampo(const QStringList& campos, int pos) {
  // Positions count from 0, so a line of 5 fields ends at position 4, and asking for 5 raises the
  // error. The reference returned points into the list, which must outlive its use.
  if (pos >= campos.size())
    throw Exception(QStringLiteral("A linha tem %1 campos; o campo %2 não existe.").arg(campos.size()).arg(pos));
  return campos[pos];
}
// A header's field: a header with fewer fields than its layout is only
// warned about (SetArquivo), so a missing field reads as empty.
QString NfseCampoCabecalho(const QStringList& campos, int pos) { return pos < campos.size() ? campos[pos] : QString(); }
QStringList NfseDividir(const QString& linha) {
  QStringList l;
  DividirTexto(QLatin1Char('|'), linha, l);
  return l;
}

}  // namespace

QString TipoProcessamentoParaTexto(TTipoProcessamento t) {
  // The two conversions lean to opposite sides: here whatever is not tpHomologacao is written as
  // "P", while in reading just an exact "P" gives production, and an empty text or "p" gives
  // tpHomologacao.
  return t == TTipoProcessamento::tpHomologacao ? QStringLiteral("H") : QStringLiteral("P");
}
TTipoProcessamento TextoParaTipoProcessamento(const QString& s) {
  return s == QLatin1String("P") ? TTipoProcessamento::tpProducao : TTipoProcessamento::tpHomologacao;
}

// --- AArquivosNFSe

void AArquivosNFSe::IniciarProgresso(int minimo, int maximo, int posicao) {
  if (!fProgressBar) return;
  fProgressBar->Iniciar(minimo, maximo, posicao);
  ProcessarSemEntrada();
}

void AArquivosNFSe::Informar(const QString& texto, bool mostrarCaixa) {
  // The label takes precedence over the box. Without a label and with mostrarCaixa false, the text
  // is dropped.
  if (fDisplayLabel) {
    fDisplayLabel->MostrarTexto(texto);
    ProcessarSemEntrada();
  } else if (mostrarCaixa) {
    Mensagem(texto, QStringLiteral("NFSe"), MB::OK | MB::ICONINFORMATION);
  }
}

void AArquivosNFSe::PassoProgresso() {
  if (!fProgressBar) return;
  fProgressBar->Avancar();
  ProcessarSemEntrada();
}

// --- TTomadorDTL

void TTomadorDTL::SetBairro(const QString& v) { fTBai = UString::RemoverAcentos(NfseAparado(v).left(60)); }
void TTomadorDTL::SetCEP(const QString& v) { fTCep = NfseExato(NfseLimpo(v), 8, "Tamanho inválido do CEP"); }
void TTomadorDTL::SetCidade(const QString& v) {
  fTCid = NfseExato(NfseAparado(v), 7, "Tamanho inválido do código da cidade");
}
void TTomadorDTL::SetCpfCnpj(const QString& v) {
  // The cleaned length selects the check: 11 characters go to the CPF validation, 14 to the CNPJ
  // one, and other lengths, including an empty text, are refused. The field is assigned last, so
  // it holds just a number that passed.
  const QString s = NfseLimpo(v);
  if (s.size() == 11) {
    if (!UValidadores::ValidarCPF(s)) NfseRejeitar("CPF inválido");
  } else if (s.size() == 14) {
    if (!UValidadores::ValidarCNPJ(s)) NfseRejeitar("CNPJ inválido");
  } else {
    NfseRejeitar("Tamanho inválido do CPF/CNPF");
  }
  fTCpfCnpj = s;
}
void TTomadorDTL::SetComplemento(const QString& v) { fTCpl = NfseAparado(v).left(60); }
void TTomadorDTL::SetEMail(const QString& v) {
  const QString s = NfseAparado(v);
  // The address is optional. When given, it must contain both "@" and "."; their order and
  // position are not examined.
  if (!s.isEmpty() && !(s.contains(QLatin1Char('@')) && s.contains(QLatin1Char('.')))) NfseRejeitar("E-mail inválido");
  fTEml = s;
}
void TTomadorDTL::SetInscricaoMuni(const QString& v) {
  fTIns = NfseNoMaximo(NfseLimpo(v), 5, "Tamanho inválido da inscrição municipal");
}
void TTomadorDTL::SetLogradouro(const QString& v) {
  fTLog = NfseNoMaximo(NfseSemAcento(v), 255, "Tamanho inválido do logradouro");
}
void TTomadorDTL::SetNome(const QString& v) { fTNom = NfseNoMaximo(NfseSemAcento(v), 100, "Tamanho inválido do Nome"); }
void TTomadorDTL::SetNumero(const QString& v) { fTNum = NfseNoMaximo(NfseAparado(v), 20, "Tamanho inválido do número"); }
void TTomadorDTL::SetTelefone(const QString& v) {
  fTTel = NfseNoMaximo(NfseLimpo(v), 10, "Tamanho inválido do telefone");
}
void TTomadorDTL::SetUF(const QString& v) { fTUf = NfseExato(NfseLimpo(v), 2, "Tamanho inválido do código da UF"); }

// --- ANfseDTL

Currency ANfseDTL::LerMoeda(const QString& texto) const { return NfseMoedaPonto(texto); }

void ANfseDTL::SetCNAE(const QString& v) {
  const QString s = NfseLimpo(v);
  if (s.size() != 6 && s.size() != 7) NfseRejeitar("Tamanho inválido do CNAE");
  // A code of six characters has lost its leading zero and gets it back: "471110" becomes
  // "0471110". Codes of seven stay as they are.
  fCnae = PreencherEsquerda(s, QStringLiteral("0"), 7);
}
void ANfseDTL::SetNFSeCodVer(const QString& v) {
  fNfseCodVer = NfseExato(NfseLimpo(v), 8, "Tamanho inválido do código de verificação");
}
// This pair is the pattern of the amounts below: the setter refuses a negative value and stores
// the text with two decimals, and the getter parses that text through LerMoeda. Zero is accepted.
Currency ANfseDTL::COFINS() const { return LerMoeda(fCofins); }
void ANfseDTL::SetCOFINS(Currency v) { fCofins = NfseMoedaNaoNegativa(v, "O COFINS deve ser maior ou igual a zero"); }
Currency ANfseDTL::CSLL() const { return LerMoeda(fCsll); }
void ANfseDTL::SetCSLL(Currency v) { fCsll = NfseMoedaNaoNegativa(v, "O CSLL deve ser maior ou igual a zero"); }
QDate ANfseDTL::DataEmissao() const { return NfseLerData(fDtEmissao); }
void ANfseDTL::SetDataEmissao(const QDate& v) { fDtEmissao = NfseDataTexto(v, "Data de emissão inválida"); }
Currency ANfseDTL::Deducoes() const { return LerMoeda(fDed); }
void ANfseDTL::SetDeducoes(Currency v) {
  fDed = NfseMoedaNaoNegativa(v, "A Dedução permitida deve ser maior ou igual a zero");
}
Currency ANfseDTL::DescontoCondicional() const { return LerMoeda(fDscCon); }
void ANfseDTL::SetDescontoCondicional(Currency v) {
  fDscCon = NfseMoedaNaoNegativa(v, "O desconto condicional deve ser maior ou igual a zero");
}
Currency ANfseDTL::DescontoIncondicional() const { return LerMoeda(fDscInc); }
void ANfseDTL::SetDescontoIncondicional(Currency v) {
  fDscInc = NfseMoedaNaoNegativa(v, "O desconto incondicional deve ser maior ou igual a zero");
}
Currency ANfseDTL::IRRF() const { return LerMoeda(fIrrf); }
void ANfseDTL::SetIRRF(Currency v) { fIrrf = NfseMoedaNaoNegativa(v, "O IRRF deve ser maior ou igual a zero"); }
bool ANfseDTL::ISSRetido() const { return fIssRet == QLatin1String("1"); }
void ANfseDTL::SetISSRetido(bool v) { fIssRet = NfseBool(v); }
void ANfseDTL::SetCidade(const QString& v) {
  fLprCId = NfseExato(NfseAparado(v), 7, "Tamanho inválido do código da cidade");
}
void ANfseDTL::SetLogradouro(const QString& v) {
  // Accents are kept here, while the taker's address in TTomadorDTL loses them.
  fLprEnd = NfseNoMaximo(NfseAparado(v), 255, "Tamanho inválido do Endereço de prestação do serviço");
}
void ANfseDTL::SetCodigoUF(const QString& v) {
  fLprUf = NfseExato(NfseAparado(v), 2, "Tamanho inválido do código da UF de prestação do serviço");
}
void ANfseDTL::SetMotivoCancelamento(const QString& v) {
  // This reason goes into the short "C" record of TRpsDTL::ToString; the normal "N" record has no
  // place for it.
  fMotCan = NfseNoMaximo(NfseSemAcento(v), 255, "Tamanho inválido do motivo do cancelamento");
}
// The number in the text is cast without a range check. After LerLinha it may match no enumerator,
// so code that switches on the result needs a default.
TTributacao ANfseDTL::NaturezaOperacao() const { return static_cast<TTributacao>(NfseInteiro(fNOp)); }
// The enumerator's number is what goes into the file, so renumbering TTributacao would change the
// file's content. The same holds for SetRegimeTributacao and TNfseDTL::SetStatus.
void ANfseDTL::SetNaturezaOperacao(TTributacao v) { fNOp = QString::number(int(v)); }
bool ANfseDTL::SimplesNacional() const { return fOptSN == QLatin1String("1"); }
void ANfseDTL::SetSimplesNacional(bool v) { fOptSN = NfseBool(v); }
void ANfseDTL::SetObservacao(const QString& v) {
  fObs = NfseNoMaximo(NfseAparado(v), 1000, "Tamanho inválido da observação");
}
Currency ANfseDTL::OutrasRetencoes() const { return LerMoeda(fOtRet); }
void ANfseDTL::SetOutrasRetencoes(Currency v) {
  fOtRet = NfseMoedaNaoNegativa(v, "O valor de Outras Retençoes deve ser maior ou igual a zero");
}
Currency ANfseDTL::PIS() const { return LerMoeda(fPis); }
void ANfseDTL::SetPIS(Currency v) { fPis = NfseMoedaNaoNegativa(v, "O PIS deve ser maior ou igual a zero"); }
TRegimeTributacao ANfseDTL::RegimeTributacao() const {
  return static_cast<TRegimeTributacao>(NfseInteiro(fRegTrib));
}
void ANfseDTL::SetRegimeTributacao(TRegimeTributacao v) { fRegTrib = QString::number(int(v)); }
int ANfseDTL::RPSNumero() const { return NfseInteiro(fRpsNum); }
void ANfseDTL::SetRPSNumero(int v) { fRpsNum = QString::number(v); }
void ANfseDTL::SetServicoCodigo(const QString& v) {
  const QString s = NfseLimpo(v);
  // Three characters are accepted but not padded, unlike the CNAE: "107" is stored as "107".
  if (s.size() != 3 && s.size() != 4) NfseRejeitar("Tamanho inválido do código de serviço");
  fSrvCod = s;
}
void ANfseDTL::SetDescricao(const QString& v) {
  fSrvDsc = NfseNoMaximo(NfseSemAcento(v), 1000, "Tamanho inválido da descrição do serviço");
}
int ANfseDTL::Quantidade() const { return NfseInteiro(fSrvQtd); }
void ANfseDTL::SetQuantidade(int v) {
  // Zero is refused here and in SetValorUnitario, whereas the tax, discount and deduction amounts
  // accept it.
  if (v <= 0) NfseRejeitar("A quantidade deve ser maior que zero");
  fSrvQtd = QString::number(v);
}
Currency ANfseDTL::ValorUnitario() const { return LerMoeda(fSrvVun); }
void ANfseDTL::SetValorUnitario(Currency v) {
  if (v <= Currency()) NfseRejeitar("O valor unitário deve ser maior que zero");
  fSrvVun = NfseMoedaTexto(v);
}

// --- TRpsDTL

Currency TRpsDTL::AliquotaSN() const { return LerMoeda(fAliqSN); }
void TRpsDTL::SetAliquotaSN(Currency v) {
  fAliqSN = NfseMoedaNaoNegativa(v, "A aliquota do simplies nacional deve ser maior ou igual a zero");
}
bool TRpsDTL::InsentivoCultural() const { return fIctCult == QLatin1String("1"); }
void TRpsDTL::SetInsentivoCultural(bool v) { fIctCult = NfseBool(v); }
Currency TRpsDTL::INSS() const { return LerMoeda(fInss); }
void TRpsDTL::SetINSS(Currency v) { fInss = NfseMoedaNaoNegativa(v, "O INSS deve ser maior ou igual a zero"); }

QString TRpsDTL::ToString() const {
  // A cancelled RPS is written as a record of five fields without the taker, so fTomador is not
  // touched on this path.
  if (Cancelado)
    return QStringList{QStringLiteral("C"), fRpsNum, fNfseCodVer, fDtEmissao, fMotCan}.join(QLatin1Char('|'));
  const TTomadorDTL& t = *fTomador;
  // The order of this list is the file layout: 40 fields, with unset ones written as empty so that
  // later positions hold. It differs from TNfseDTL's: INSS is present here, and the deductions
  // come before the retained-ISS flag. A field inserted or moved here shifts the ones after it.
  return QStringList{QStringLiteral("N"), fRpsNum, fNfseCodVer, fDtEmissao, t.CpfCnpj(), t.Nome(), t.InscricaoMuni(),
                     t.Logradouro(), t.Numero(), t.Complemento(), t.Bairro(), t.CEP(), t.Cidade(), t.UF(),
                     t.Telefone(), t.EMail(), fCnae, fSrvCod, fSrvQtd, fSrvVun, fSrvDsc, fLprEnd, fLprCId, fLprUf,
                     fPis, fCofins, fIrrf, fInss, fCsll, fDscCon, fDscInc, fOtRet, fDed, fIssRet, fNOp, fRegTrib,
                     fOptSN, fIctCult, fAliqSN, fObs}
      .join(QLatin1Char('|'));
}

// --- TEnvioDTL

QString TEnvioDTL::ToString() const {
  // Header of the sending file: type "A", version, first and last date, number of RPS and "H" or
  // "P". The count is the one given to SetQuantidade; nothing here compares it with the records.
  return QStringList{QStringLiteral("A"), fVersao, fDtaIni, fDtaFim, fQtdeRps, fTipoProc}.join(QLatin1Char('|'));
}
void TEnvioDTL::SetVersao(const QString& v) { fVersao = NfseAparado(v); }
QDate TEnvioDTL::DataInicio() const { return NfseLerData(fDtaIni); }
void TEnvioDTL::SetDataInicio(const QDate& v) { fDtaIni = NfseDataTexto(v, "Data inicial inválida"); }
QDate TEnvioDTL::DataFim() const { return NfseLerData(fDtaFim); }
void TEnvioDTL::SetDataFim(const QDate& v) { fDtaFim = NfseDataTexto(v, "Data final inválida"); }
int TEnvioDTL::Quantidade() const { return NfseInteiro(fQtdeRps); }
void TEnvioDTL::SetQuantidade(int v) { fQtdeRps = QString::number(v); }

// --- TAutorizacaoDTL

void TAutorizacaoDTL::LerLinha(const QString& linha) {
  // Texts are stored as they came, without the setters' size and date checks. Position 0 is not
  // stored. From "x|v|p" the version is "v", the protocol "p", and the remaining fields become
  // empty, so Quantidade() gives 0.
  const QStringList c = NfseDividir(linha);
  fVersao = NfseCampoCabecalho(c, 1);
  fProtocolo = NfseCampoCabecalho(c, 2);
  fData = NfseCampoCabecalho(c, 3);
  fNumIni = NfseCampoCabecalho(c, 4);
  fQtdeRps = NfseCampoCabecalho(c, 5);
}
void TAutorizacaoDTL::SetVersao(const QString& v) { fVersao = NfseAparado(v); }
void TAutorizacaoDTL::SetProtocolo(const QString& v) {
  fProtocolo = NfseExato(NfseAparado(v), 8, "Tamanho inválido do Protocolo");
}
void TAutorizacaoDTL::SetData(const QDate& v) { fData = NfseDataTexto(v, "Data inválida"); }
int TAutorizacaoDTL::RpsInicial() const { return NfseInteiro(fNumIni); }
void TAutorizacaoDTL::SetRpsInicial(int v) { fNumIni = QString::number(v); }
int TAutorizacaoDTL::Quantidade() const { return NfseInteiro(fQtdeRps); }
void TAutorizacaoDTL::SetQuantidade(int v) { fQtdeRps = QString::number(v); }

// --- TRegistroDTL

void TRegistroDTL::LerLinha(const QString& linha) {
  const QStringList c = NfseDividir(linha);
  // Unlike a header, a record must have its fields: with fewer than three the reading throws. On
  // "x|12" the number 12 is already stored when the missing code raises the error, so the object
  // should be discarded after a failure.
  fRpsNum = NfseCampo(c, 1);
  fRpsCodVer = NfseCampo(c, 2);
}
// LerLinha stores the number untrimmed, so the trimming happens on reading.
int TRegistroDTL::RpsNum() const { return NfseInteiro(NfseAparado(fRpsNum)); }
void TRegistroDTL::SetRpsNum(int v) { fRpsNum = QString::number(v); }
void TRegistroDTL::SetRpsCodVer(const QString& v) {
  fRpsCodVer = NfseExato(NfseLimpo(v), 8, "Tamanho inválido do código de verificação");
}

// --- TRecebimentoDTL

void TRecebimentoDTL::LerLinha(const QString& linha) {
  const QStringList c = NfseDividir(linha);
  fVersao = NfseCampoCabecalho(c, 1);
  fNfseIni = NfseCampoCabecalho(c, 2);
  fQtdeNfse = NfseCampoCabecalho(c, 3);
}
void TRecebimentoDTL::SetVersao(const QString& v) { fVersao = NfseAparado(v); }
int TRecebimentoDTL::NfseInicial() const { return NfseInteiro(fNfseIni); }
void TRecebimentoDTL::SetNfseInicial(int v) { fNfseIni = QString::number(v); }
int TRecebimentoDTL::Quantidade() const { return NfseInteiro(fQtdeNfse); }
void TRecebimentoDTL::SetQuantidade(int v) { fQtdeNfse = QString::number(v); }

// --- TNfseDTL

Currency TNfseDTL::LerMoeda(const QString& texto) const {
  // Received amounts may use either separator, so a comma alone is not refused as in
  // NfseMoedaPonto. With both present, as in "1.234,56", the amount reads as 0.
  if (texto.contains(QLatin1Char(',')) && texto.contains(QLatin1Char('.'))) return {};
  bool ok = false;
  const Currency c = Currency::FromString(texto, &ok);
  return ok ? c : Currency();
}

void TNfseDTL::LerLinha(const QString& linha) {
  const QStringList c = NfseDividir(linha);
  // Positions 1 to 6 are copied raw; the competence, for instance, does not pass through
  // SetCompetencia's check.
  fNfseNum = NfseCampo(c, 1);
  fNfseSer = NfseCampo(c, 2);
  fNfseCodVer = NfseCampo(c, 3);
  fRpsNum = NfseCampo(c, 4);
  fNfseDta = NfseCampo(c, 5);
  fNfseComp = NfseCampo(c, 6);
  TTomadorDTL& t = *fTomador;
  // The taker's twelve fields, positions 7 to 18, go through the setters, so they are cleaned and
  // an invalid one, such as a CEP that is not 8 characters long, stops the reading. The note's own
  // fields before it are already replaced by then.
  t.SetCpfCnpj(NfseCampo(c, 7));
  t.SetNome(NfseCampo(c, 8));
  t.SetInscricaoMuni(NfseCampo(c, 9));
  t.SetLogradouro(NfseCampo(c, 10));
  t.SetNumero(NfseCampo(c, 11));
  t.SetComplemento(NfseCampo(c, 12));
  t.SetBairro(NfseCampo(c, 13));
  t.SetCEP(NfseCampo(c, 14));
  t.SetCidade(NfseCampo(c, 15));
  t.SetUF(NfseCampo(c, 16));
  t.SetTelefone(NfseCampo(c, 17));
  t.SetEMail(NfseCampo(c, 18));
  // The 30 remaining fields in file order, from fCnae at position 19 to fDtaClm at 48. The loop
  // assigns by that order alone, so an entry moved here must move in ToString too. The line needs
  // at least 49 fields; extra ones are ignored.
  QString* resto[] = {&fCnae,   &fSrvCod, &fSrvQtd, &fSrvVun, &fSrvVtl, &fSrvDsc, &fLprEnd, &fLprCId, &fLprUf, &fPis,
                      &fCofins, &fIrrf,   &fCsll,   &fRetFed, &fDscCon, &fDscInc, &fOtRet,  &fIssRet, &fValLiq, &fNOp,
                      &fRegTrib, &fOptSN, &fDed,    &fBasCalc, &fAliq,  &fIss,    &fObs,    &fStatus, &fMtvClm, &fDtaClm};
  int pos = 19;
  for (QString* campo : resto) *campo = NfseCampo(c, pos++);
}

QString TNfseDTL::ToString() const {
  const TTomadorDTL& t = *fTomador;
  // Mirrors the positions LerLinha reads. A line read and written again may still differ in the
  // taker's fields, which the setters clean or shorten.
  return QStringList{QStringLiteral("N"), fNfseNum, fNfseSer, fNfseCodVer, fRpsNum, fNfseDta, fNfseComp, t.CpfCnpj(),
                     t.Nome(), t.InscricaoMuni(), t.Logradouro(), t.Numero(), t.Complemento(), t.Bairro(), t.CEP(),
                     t.Cidade(), t.UF(), t.Telefone(), t.EMail(), fCnae, fSrvCod, fSrvQtd, fSrvVun, fSrvVtl, fSrvDsc,
                     fLprEnd, fLprCId, fLprUf, fPis, fCofins, fIrrf, fCsll, fRetFed, fDscCon, fDscInc, fOtRet,
                     fIssRet, fValLiq, fNOp, fRegTrib, fOptSN, fDed, fBasCalc, fAliq, fIss, fObs, fStatus, fMtvClm,
                     fDtaClm}
      .join(QLatin1Char('|'));
}

Currency TNfseDTL::Aliquota() const { return LerMoeda(fAliq); }
void TNfseDTL::SetAliquota(Currency v) { fAliq = NfseMoedaNaoNegativa(v, "A aliquota deve ser maior ou igual a zero"); }
Currency TNfseDTL::BaseCalculo() const { return LerMoeda(fBasCalc); }
void TNfseDTL::SetBaseCalculo(Currency v) {
  fBasCalc = NfseMoedaNaoNegativa(v, "A base de cálculo deve ser maior ou igual a zero");
}
QDate TNfseDTL::DataCancelamento() const { return NfseLerData(fDtaClm); }
void TNfseDTL::SetDataCancelamento(const QDate& v) { fDtaClm = NfseDataTexto(v, "Data de cancelamento inválida"); }
Currency TNfseDTL::ISS() const { return LerMoeda(fIss); }
void TNfseDTL::SetISS(Currency v) { fIss = NfseMoedaNaoNegativa(v, "O ISS deve ser maior ou igual a zero"); }
void TNfseDTL::SetCompetencia(const QString& v) {
  const QString s = NfseAparado(v);
  // Seven characters: the first two are the month and the last four the year. The character
  // between them is not examined. Month 13 is refused; the year just has to be a number, so its
  // conversion is run for the flag alone.
  if (s.size() != 7) NfseRejeitar("Tamanho inválido da competencia");
  bool okMes = false, okAno = false;
  const int mes = s.left(2).toInt(&okMes);
  s.right(4).toInt(&okAno);
  if (!okMes || !okAno || mes < 1 || mes > 12) NfseRejeitar("Competência inválida");
  fNfseComp = s;
}
int TNfseDTL::NFSeNumero() const { return NfseInteiro(fNfseNum); }
void TNfseDTL::SetNFSeNumero(int v) { fNfseNum = QString::number(v); }
int TNfseDTL::Serie() const { return NfseInteiro(fNfseSer); }
void TNfseDTL::SetSerie(int v) { fNfseSer = QString::number(v); }
Currency TNfseDTL::RetencoesFederais() const { return LerMoeda(fRetFed); }
void TNfseDTL::SetRetencoesFederais(Currency v) {
  fRetFed = NfseMoedaNaoNegativa(v, "O total de retenções federais deve ser maior ou igual a zero");
}
Currency TNfseDTL::TotalServico() const { return LerMoeda(fSrvVtl); }
void TNfseDTL::SetTotalServico(Currency v) {
  fSrvVtl = NfseMoedaNaoNegativa(v, "O valor total do serviço deve ser maior ou igual a zero");
}
TStatusServico TNfseDTL::Status() const { return static_cast<TStatusServico>(NfseInteiro(fStatus)); }
void TNfseDTL::SetStatus(TStatusServico v) { fStatus = QString::number(int(v)); }
Currency TNfseDTL::ValorLiquido() const { return LerMoeda(fValLiq); }
void TNfseDTL::SetValorLiquido(Currency v) {
  fValLiq = NfseMoedaNaoNegativa(v, "O valor líquido da NFS-e deve ser maior ou igual a zero");
}

// --- Files from the municipality

QStringList LerLinhasArquivoNfse(const QString& arquivo) {
  // A folder's path is refused with the same message as a missing file.
  if (!QFileInfo(arquivo).isFile())
    throw Exception(QStringLiteral("O arquivo \"") + arquivo + QStringLiteral("\" não foi encontrado."));
  const QByteArray bytes = LerArquivoExterno(arquivo);
  QString texto;
  // The mark at the start decides the encoding, and a file without one is read as ANSI. The mark
  // is cut off, 3 bytes for UTF-8 and 2 for UTF-16; otherwise it would stay in front of the first
  // field of the first line.
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    texto = QString::fromUtf8(bytes.mid(3));
  } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    texto = d.decode(bytes.mid(2));
  } else {
    texto = AnsiParaTexto(bytes);
  }
  // CR LF must be replaced before the lone CR. In the other order "a", CR LF, "b" would give an
  // empty line between the two records.
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList linhas = texto.split(QLatin1Char('\n'));
  // Blank lines after the last record (an editor's or a download's) are not
  // lines of the file.
  while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty()) linhas.removeLast();
  // Blank lines between records are kept, so an index in the list still matches the line in the
  // file. An empty file gives an empty list.
  return linhas;
}
