/*
 * Drives SiTef card payments through a TVOZaTEFD client and keeps its pending answers, the sale's
 * journal and the lists left for the next start in step. InicializaDia settles what an earlier run
 * left, and AcertarDiarioDoInicio then clears that run's journal. EfetuaTransacao adds one
 * approved card; Confirmacao confirms the pending answers, while FinalizaTransacao undoes them or
 * leaves them for the next start. During a request the client comes back through the callbacks set
 * in the constructor, which read members such as sData, nQtdeParcela and bCancelado, so these are
 * set before the request. Cancel, reprint and prize redemption share Administrativa.
 */
#include "tef/uSITEFFuncoes.h"

#include "tef/uEsperaTEF.h"

#include "core/Dialogos.h"
#include "core/UGetSerial.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QVariant>

namespace {

// The networks of the SiTef client by the five-digit code of field 131.
const char* const kRedesSiTef[] = {
    "00000=Outra, nao definida",
    "00001=Tecban",
    "00002=ITAU",
    "00003=BRADESCO",
    "00004=Visanet Especificacao 200001",
    "00005=Redecard",
    "00006=Amex",
    "00007=SOLLO",
    "00008=E CAPTURE",
    "00009=Serasa",
    "00010=SPC Brasil",
    "00011=SERASA DETALHADO",
    "00012=TELEDATA",
    "00013=ACSP",
    "00014=ACSP DETALHADO",
    "00015=TECBIZ",
    "00016=CDL DF",
    "00017=Repom",
    "00018=STANDBY",
    "00019=EDMCARD",
    "00020=CREDICESTA",
    "00021=Banrisul",
    "00022=ACC CARD",
    "00023=Clubcard",
    "00024=ACPR",
    "00025=Vidalink",
    "00026=CCC_WEB",
    "00027=Ediguay",
    "00028=Carrefour",
    "00029=Softway",
    "00030=Multicheque",
    "00031=Ticket combustivel",
    "00032=YAMADA",
    "00033=Citibank",
    "00034=Infocard",
    "00035=BESC",
    "00036=EMS",
    "00037=CHEQUE CASH",
    "00038=Central Card",
    "00039=Drogaraia",
    "00040=OUTRO SERVIÇO",
    "00041=Edenred",
    "00042=EPAY GIFT",
    "00043=Parati",
    "00044=TOKORO",
    "00045=Coopercred",
    "00046=SERVCEL",
    "00047=Sorocred",
    "00048=Vital",
    "00049=SAX FINANCEIRA",
    "00050=Formosa",
    "00051=Hipercard",
    "00052=Tricard",
    "00053=CHECK OK",
    "00054=Policard",
    "00055=Cetelem Carrefour",
    "00056=LEADER",
    "00057=Consorcio Credicard Venezuela",
    "00058=GAZINCRED",
    "00059=Telenet",
    "00060=Cheque Pre",
    "00061=Brasil Card",
    "00062=Epharma",
    "00063=Total",
    "00064=Consorcio Amex Venezuela",
    "00065=GAX",
    "00066=Peralta",
    "00067=SERVIDOR PAGAMENTO",
    "00068=BANESE",
    "00069=RESOMAQ",
    "00070=Sysdata",
    "00071=CDL POA",
    "00072=BIGCARD",
    "00073=DTRANSFER",
    "00074=VIAVAREJO",
    "00075=CHECK EXPRESS",
    "00076=Givex",
    "00077=Valecard",
    "00078=Portal Card",
    "00079=Banpara",
    "00080=SOFTNEX",
    "00081=SUPERCARD",
    "00082=GetNet",
    "00083=Prevsaude",
    "00084=BANCO POTTENCIAL",
    "00085=SOPHUS",
    "00086=MARISA 2",
    "00087=MAXICRED",
    "00088=BLACKHAWK",
    "00089=EXPANSIVA",
    "00090=SAS NT",
    "00091=LEADER 2",
    "00092=SOMAR",
    "00093=CETELEM AURA",
    "00094=CABAL",
    "00095=CREDSYSTEM",
    "00096=Banco Provincial",
    "00097=CARTESYS",
    "00098=CISA",
    "00099=TRNCENTRE",
    "00100=ACPR D",
    "00101=CARDCO",
    "00102=CHECK CHECK",
    "00103=CADASA",
    "00104=PRIVATE BRADESCO",
    "00105=CREDMAIS",
    "00106=GWCEL",
    "00107=CHECK EXPRESS 2",
    "00108=GETNET PBM",
    "00109=USECRED",
    "00110=SERV VOUCHER",
    "00111=TREDENEXX",
    "00112=Bonus Presente Carrefour",
    "00113=CREDISHOP",
    "00114=ESTAPAR",
    "00115=Banco Ibi",
    "00116=WORKERCARD",
    "00117=Telecheque",
    "00118=OBOE",
    "00119=PROTEGE",
    "00120=SERASA CARDS",
    "00121=Hotcard",
    "00122=Banco Panamericano",
    "00123=Banco Mercantil",
    "00124=Sigacred",
    "00125=Visanet Especificacao 4.1",
    "00126=SPTRANS",
    "00127=PRESENTE MARISA",
    "00128=COOPLIFE",
    "00129=BOD",
    "00130=G CARD",
    "00131=TCREDIT",
    "00132=SISCRED",
    "00133=FOXWINCARDS",
    "00134=CONVCARD",
    "00135=Voucher",
    "00136=EXPAND CARDS",
    "00137=Ultragaz",
    "00138=Qualicard",
    "00139=HSBC UK",
    "00140=Wappa",
    "00141=SQCF",
    "00142=INTELLISYS",
    "00143=BOD DEBITO",
    "00144=ACCREDITO",
    "00145=COMPROCARD",
    "00146=ORGCARD",
    "00147=MINASCRED",
    "00148=Farmacia Popular",
    "00149=Fidelidade Mais",
    "00150=ITAU SHOPLINE",
    "00151=CDL RIO",
    "00152=FORTCARD",
    "00153=PAGGO",
    "00154=SMARTNET",
    "00155=INTERFARMACIA",
    "00156=VALECON",
    "00157=CARTAO EVANGELICO",
    "00158=VEGASCARD",
    "00159=SCCARD",
    "00160=ORBITALL",
    "00161=ICARDS",
    "00162=FACILCARD",
    "00163=FIDELIZE",
    "00164=FINAMAX",
    "00165=BANCO GE",
    "00166=UNIK",
    "00167=TIVIT",
    "00168=VALIDATA",
    "00169=BANESCARD",
    "00170=CSU CARREFOUR",
    "00171=VALESHOP",
    "00172=SOMAR CARD",
    "00173=OMNION",
    "00174=CONDOR",
    "00175=STANDBYDUP",
    "00176=BPAG BOLDCRON",
    "00177=MARISA SAX SYSIN",
    "00178=STARFICHE",
    "00179=ACE SEGUROS",
    "00180=TOP CARD",
    "00181=GETNET LAC",
    "00182=UP SIGHT",
    "00183=MAR",
    "00184=FUNCIONAL CARD",
    "00185=PHARMA SYSTEM",
    "00186=NEUS",
    "00187=SICREDI",
    "00188=ESCALENA",
    "00189=N SERVICOS",
    "00190=CSF CARREFOUR",
    "00191=ATP",
    "00192=AVST",
    "00193=ALGORIX",
    "00194=AMEX EMV",
    "00195=COMPREMAX",
    "00196=LIBERCARD",
    "00197=SEICON",
    "00198=SERASA AUTORIZ CREDITO",
    "00199=SMARTN",
    "00200=PLATCO",
    "00201=SMARTNET EMV",
    "00202=PROSA MEXICO",
    "00203=PEELA",
    "00204=NUTRIK",
    "00205=GOLDENFARMA PBM",
    "00206=GLOBAL PAYMENTS",
    "00207=ELAVON",
    "00208=CTF",
    "00209=BANESTIK",
    "00210=VISA ARG",
    "00211=AMEX ARG",
    "00212=POSNET ARG",
    "00213=AMEX MEXICO",
    "00214=ELETROZEMA",
    "00215=BARIGUI",
    "00216=SIMEC",
    "00217=SGF",
    "00218=HUG",
    "00219=CARTAO CONSIGNUM CARTAO METTACARD",
    "00220=DDTOTAL",
    "00221=CARTAO QUALIDADE",
    "00222=REDECONV",
    "00223=NUTRICARD",
    "00224=DOTZ",
    "00225=PREMIACOES RAIZEN",
    "00226=TROCO SOLIDARIO",
    "00227=AMBEV SOCIO TORCEDOR",
    "00228=SEMPRE",
    "00229=FIRST DATA",
    "00230=COCIPA",
    "00231=IBI MEXICO",
    "00232=SIANET",
    "00233=SGCARDS",
    "00234=CIAGROUP",
    "00235=FILLIP",
    "00236=CONDUCTOR",
    "00237=LTM RAIZEN",
    "00238=INCOMM",
    "00239=VISA PASS FIRST",
    "00240=CENCOSUD",
    "00241=HIPERLIFE",
    "00242=SITPOS",
    "00243=AGT",
    "00244=MIRA",
    "00245=AMBEV 2 SOCIO TORCEDOR",
    "00246=JGV",
    "00247=CREDSAT",
    "00248=BRAZILIAN CARD",
    "00249=RIACHUELO",
    "00250=ITS RAIZEN",
    "00251=SIMCRED",
    "00252=BANCRED CARD",
    "00253=CONEKTA",
    "00254=SOFTCARD",
    "00255=ECOPAG",
    "00256=C&A AUTOMACAO IBI",
    "00257=C&A PARCERIAS BRADESCARD",
    "00258=OGLOBA",
    "00259=BANESE VOUCHER",
    "00260=RAPP",
    "00261=Monitora POS",
    "00262=SOLLUS",
    "00263=FITCARD",
    "00264=ADIANTI",
    "00265=STONE",
    "00266=DMCARD",
    "00267=ICATU 2",
    "00268=FARMASEG",
    "00269=BIZ",
    "00270=SEMPARAR RAIZEN",
    "00272=PBM GLOBAL",
    "00273=PAYSMART",
    "00275=ONEBOX",
    "00276=CARTO",
    "00277=WAYUP",
    "00301=CTF Frota",
};

// One set of windows serves the TSITEF objects of the process. Its callbacks may be empty, so the
// code tests each one before calling it.
TJanelasSiTef& Janelas() {
  static TJanelasSiTef j;
  return j;
}

// A null label reads as empty text: Administrativa sets the label pointers to null before it runs.
QString TextoLabel(QObject* label) { return label ? label->property("text").toString() : QString(); }

// The NSUs refused as repeats whose answers could not be undone at once: the
// next start undoes them whatever sale their control number names.
QString ArquivoNSUsRecusados() { return QDir(PastaDadosTEF()).filePath(QStringLiteral("TransacoesTEFRecusadas.ini")); }

// GuardarNSURecusado saves through the same list afterwards, so the file name set here also
// decides where GravarArquivo writes.
void LerNSUsRecusados(TListaTransacoesEfetuadas& lista) {
  lista.SetArquivoDeDados(ArquivoNSUsRecusados());
  lista.LerArquivo();
}

// Keeps the full NSU in NumeroControle, unlike the sale's journal, which holds its last six
// digits. Those six digits can match a stored sale's card, so they could not tell the repeat
// apart. An NSU already listed is not added again, and the older entries are read first so that
// saving keeps them.
void GuardarNSURecusado(const QString& NSU, Currency Valor) {
  TListaTransacoesEfetuadas lista;
  LerNSUsRecusados(lista);
  if (lista.TemControle(NSU)) return;
  auto e = std::make_unique<TTransacaoEfetuada>();
  e->NumeroControle = NSU;
  e->ValorOperacao = Valor;
  lista.Add(std::move(e));
  lista.GravarArquivo();
}

bool NSURecusado(const QString& NSU) {
  TListaTransacoesEfetuadas lista;
  LerNSUsRecusados(lista);
  return lista.TemControle(NSU);
}

}  // namespace

void DefinirJanelasSiTef(TJanelasSiTef janelas) { Janelas() = std::move(janelas); }
const TJanelasSiTef& JanelasSiTef() { return Janelas(); }

// The callbacks below capture this, so the object must stay at one address while the client lives.
// The client is a member and is destroyed with it.
TSITEF::TSITEF(const TConfiguracaoSiTef& Config)
    : fVOZaTEFD(std::make_unique<TVOZaTEFD>()),
      fNomeAplicacao(Config.NomeAplicacao),
      fCNPJLoja(Config.CNPJLoja),
      fCNPJSoftwareHouse(Config.CNPJSoftwareHouse) {
  TVOZaTEFD& c = *fVOZaTEFD;
  // With several cards to a sale, the approvals gather in the pending answers until Confirmacao or
  // FinalizaTransacao settles them together.
  c.SetAutoFinalizarCupom(false);
  c.SetMultiplosCartoes(true);
  c.SuportaSaque = false;
  c.SetArqLOG(Config.ArqLOG.isEmpty() ? QDir(PastaDadosTEF()).filePath(QStringLiteral("TEF_CliSiTef.log"))
                                      : Config.ArqLOG);
  TVOZaTEFDCliSiTef& b = c.TEFCliSiTef();
  b.CodigoLoja = Config.CodigoLoja;
  b.EnderecoIP = Config.EnderecoIP;
  b.NumeroTerminal = Config.NumeroTerminal;
  b.PortaPinPad = Config.PortaPinPad;
  b.PathDLL = Config.PathDLL;

  c.OnAguardaResp = [this](const QString& a, int t, bool& i) { TratarAguardaResp(a, t, i); };
  // This step and the next answer 1 without doing any work; the receipt is taken from the callback
  // that delivers its lines.
  c.OnComandaECF = [](TVOZaTEFDOperacaoECF, TVOZaTEFDResp&, int& r) { r = 1; };
  c.OnComandaECFAbreVinculado = [](const QString&, const QString&, Currency, int& r) { r = 1; };
  c.OnComandaECFImprimeVia = [this](TVOZaTEFDTipoRelatorio, int, const QStringList& linhas, int& r) {
    // A failure to store the lines is reported to the client as 0, instead of an exception passing
    // through it.
    try {
      RelatorioTEF << linhas;
      r = 1;
    } catch (...) {
      r = 0;
    }
  };
  c.OnComandaECFSubtotaliza = [](Currency, int& r) { r = 1; };
  c.OnExibeMsg = [this](TVOZaTEFDOperacaoMensagem o, const QString& m, int& r) { TratarExibeMsg(o, m, r); };
  c.OnInfoECF = [this](TVOZaTEFDInfoECF o, QString& r) { TratarInfoECF(o, r); };
  // A payment left pending by an earlier run follows its sale: confirmed
  // when the sale that recorded its control number is stored, undone when
  // it is not, kept while the database cannot say.
  c.OnDestinoTransacaoPendente = [](const TVOZaTEFDResp& r) {
    // Asked first and by the whole NSU: the control number of a refused repeat can belong to a
    // stored sale, and the lookup below would then answer 1 and confirm the repeat.
    if (NSURecusado(r.NSU.trimmed())) return 0;
    // The sale is looked up by the last six digits of the NSU together with the amount: an NSU of
    // 000123456 gives 123456.
    switch (SituacaoVendaCartao(IdentidadeRegistradaDoCartao(r.NSU.trimmed().right(6), r.ValorTotal))) {
      case TSituacaoVendaCartao::Gravada: return 1;
      case TSituacaoVendaCartao::NaoGravada: return 0;
      case TSituacaoVendaCartao::Desconhecida: break;
    }
    return -1;
  };
  // With no menu window installed, indice and voltar go back to the client as it passed them.
  b.OnExibeMenu = [](const QString& titulo, const QStringList& opcoes, int& indice, bool& voltar) {
    if (Janelas().ExibirMenu) Janelas().ExibirMenu(titulo, opcoes, indice, voltar);
  };
  b.OnObtemCampo = [this](const QString& titulo, int min, int max, int campo, TVOZaTEFDCliSiTefOperacaoCampo op,
                          QString& resposta, bool& digitado, bool& voltar) {
    TratarObtemCampo(titulo, min, max, campo, op, resposta, digitado, voltar);
  };
  // Decoded as UTF-8 because entry 00040 has a letter outside ASCII. The codes have gaps (00270 is
  // followed by 00272, which sits at index 271), so a network has to be found by its code and not
  // by its position.
  for (const char* linha : kRedesSiTef) TabelaRedesAut << QString::fromUtf8(linha);
}

TSITEF::~TSITEF() = default;

QString TSITEF::NomeRede(const QString& Codigo) const { return NomeDaTabela(TabelaRedesAut, Codigo); }

// The start decides the pending payments with the help of the refused list, so that list has to
// stay on disk until Inicializar returns. Both lists are deleted only when the start worked and no
// backup is left, because a remaining backup may need them at a later start.
bool TSITEF::InicializaDia() {
  try {
    fVOZaTEFD->Inicializar(gpCliSiTef);
    const bool ok = fVOZaTEFD->Inicializado(gpCliSiTef);
    // The start settled the payments left pending (each by its sale); the
    // list of those waiting ends with the last of their backups.
    if (ok && QDir(fVOZaTEFD->PathBackup())
                  .entryList({QStringLiteral("VOZa_CliSiTef_*.tef")}, QDir::Files)
                  .isEmpty()) {
      QFile::remove(ArquivoCartoesPendentesTEF());
      QFile::remove(ArquivoNSUsRecusados());
    }
    TVOZaTEFDCliSiTef& b = fVOZaTEFD->TEFCliSiTef();
    // A missing pinpad does not make the start fail: the permanent message is skipped and ok is
    // returned as it was.
    if (ok && b.VerificaPresencaPinPad()) b.DefineMensagemPermanentePinPad(fNomeAplicacao);
    return ok;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TSITEF.InicializaDia"), e));
  }
}

bool TSITEF::FinalizaDia() {
  try {
    fVOZaTEFD->DesInicializar(gpCliSiTef);
    return true;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TSITEF.FinalizaDia"), e));
  }
}

// True means that the card was approved, its control number is new and it was handed to the
// journal. False covers a library that is not open, a type without a function, a refused card, a
// request given up and a repeat. An approval whose answer cannot be found raises instead, since
// money may be pending on it.
bool TSITEF::EfetuaTransacao(const TTransacao& Transacao) {
  TVOZaTEFDCliSiTef& b = fVOZaTEFD->TEFCliSiTef();
  if (!b.Inicializado()) return false;
  // Reset before the client is called: a bCancelado left true by an earlier card would make
  // TratarAguardaResp interrupt this one, and an old sData would be given as the answer to fields
  // 140 and 506.
  bCancelado = false;
  bPinPad = false;
  SetNumControle(QString());
  nQtdeParcela = 0;
  sData.clear();
  int funcao = 0;
  QString restricoes, indice;
  switch (Transacao.Tipo) {
    case ttCredito:
      funcao = 3;
      indice = QStringLiteral("02");
      // Of the codes 26, 27 and 28 the list leaves out one: 28 for toFA, 27 for toFL and 26 for
      // the other operations. The rest of the list is the same in the three cases.
      restricoes = Transacao.TipoOperacao == toFA   ? QStringLiteral("[26;27;34;35;36;41;];")
                   : Transacao.TipoOperacao == toFL ? QStringLiteral("[26;28;34;35;36;41;];")
                                                    : QStringLiteral("[27;28;34;35;36;41;];");
      break;
    case ttDebito: {
      funcao = 2;
      indice = QStringLiteral("01");
      // The same pattern with 16, 17 and 19: toPA leaves out 19, toPD leaves out 17 and the other
      // operations leave out 16.
      restricoes = Transacao.TipoOperacao == toPA   ? QStringLiteral("[16;17;3031;];")
                   : Transacao.TipoOperacao == toPD ? QStringLiteral("[16;19;3031;];")
                                                    : QStringLiteral("[17;19;3031;];");
      if (Transacao.TipoOperacao == toPA) {
        // Gives the first day of the next month in eight digits: a payment made in December gives
        // 0101 followed by the next year. addMonths shortens the day where needed, so the last day
        // of January leads to February and not to March.
        const QDate proximo = AgoraTEF().date().addMonths(1);
        sData = QStringLiteral("01") + proximo.toString(QStringLiteral("MMyyyy"));
      } else if (Transacao.TipoOperacao == toPD) {
        // The same eight-digit form, from the date the caller chose. An invalid date gives an
        // empty text.
        sData = Transacao.Data.toString(QStringLiteral("ddMMyyyy"));
      }
      break;
    }
    case ttVoucher:
      funcao = 627;
      indice = QStringLiteral("03");
      restricoes = QStringLiteral("[26;27;28;34;35;36;41;];");
      break;
    // No function is chosen for this type, so it ends before the client is called, with the
    // control number already cleared.
    case ttPrivateLabel: return false;
  }
  // Held for TratarObtemCampo, which answers fields 505 and 511 with it while CRT runs.
  nQtdeParcela = Transacao.NumeroParcelas;
  b.OperacaoCRT = funcao;
  b.Restricoes = restricoes;
  TVOZaTEFDRespostasPendentes& pendentes = fVOZaTEFD->RespostasPendentes();
  // CRT appends its answer to this list, where earlier cards of the sale may be waiting: with one
  // card before, the count goes from 1 to 2 and the new answer is at index 1.
  const int antes = pendentes.Count();
  bool ok = false;
  try {
    // Only a request given up is handled here; other exceptions of CRT go on to the caller.
    ok = fVOZaTEFD->CRT(Transacao.Valor, indice, QString(), 0);
  } catch (const ETEFAbandonado& e) {
    // Noted at once: a station killed before the library answers tells it
    // at its next start.
    RegistrarAbandonado(Transacao, Transacao.Chave);
    GravarLogErro(QStringLiteral("TSITEF: ") + e.Message());
    Mensagem(e.Message(), QStringLiteral("TEF"), MB::OK | MB::ICONWARNING);
    return false;
  }
  if (!ok) return false;
  // The answer of this transaction is the one its CRT appended, never an
  // earlier card's (the journal and the pending list need not line up).
  if (pendentes.Count() <= antes)
    throw Exception(QStringLiteral("TSITEF.EfetuaTransacao\rA resposta da transação aprovada não foi encontrada."));
  // r refers into the pending list, which RecusarRepetido changes. The NSU is passed to it as a
  // trimmed copy, and r is not read after that call.
  const TVOZaTEFDResp& r = *pendentes.Objects(pendentes.Count() - 1);
  const QString controle = r.NSU.trimmed().right(6);
  // Checked before anything is recorded, so a repeat neither enters the journal nor replaces
  // RespostaTEF.
  if (ControleRepetido(controle)) {
    RecusarRepetido(r.NSU.trimmed(), controle, Transacao.Valor);
    return false;
  }
  // A copy is kept because GetDesconto and GetDadosNFCe read RespostaTEF later, when the pending
  // list may have changed. A SiTef answer gets an object of the SiTef class, so that Assign writes
  // into the matching type.
  RespostaTEF = r.TipoGP == gpCliSiTef ? std::unique_ptr<TVOZaTEFDResp>(std::make_unique<TVOZaTEFDRespCliSiTef>())
                                       : std::make_unique<TVOZaTEFDResp>();
  RespostaTEF->Assign(r);
  SetNumControle(controle);
  RegistrarTransacao(Transacao, RespostaTEF->ImagemComprovante1aVia, RespostaTEF->ImagemComprovante2aVia,
                     GetDesconto());
  return ok;
}

// The journal is asked first: it can hold cards of the current sale, which is not stored yet, and
// a match there saves the database query.
bool TSITEF::ControleRepetido(const QString& Controle) const {
  if (fTransacoesEfetuadas->TemControle(Controle)) return true;
  // A card of a stored sale of these days: a database that cannot answer
  // does not refuse the payment (the log keeps why).
  return SituacaoVendaCartao(Controle) == TSituacaoVendaCartao::Gravada;
}

// Leaves the sale without unconfirmed cards in one of two ways: they are undone now, or they are
// handed to the next start. In both, the pending entries leave the journal, the control number is
// cleared, and the log and the cashier are told which way was taken.
void TSITEF::RecusarRepetido(const QString& NSU, const QString& Controle, Currency Valor) {
  // The client confirms and undoes the pending answers together: the
  // repeat cannot be undone alone, so every card of this sale not yet
  // confirmed goes with it and leaves the journal, and the payment form asks
  // for them again.  While a stored sale's card waits for its confirmation
  // the undo would take that card too: the sale's cards then wait for the
  // next start, which undoes them (their sale is not stored; the repeat by
  // its own NSU, whatever sale its control number names).
  TListaTransacoesEfetuadas& diario = *fTransacoesEfetuadas;
  bool desfeitos = false;
  if (!HaCartoesPendentesTEF()) {
    // A failed undo takes the same way as a waiting stored card: desfeitos stays false and the
    // cards are kept for the next start.
    try {
      fVOZaTEFD->CancelarTransacoesPendentes();
      desfeitos = true;
    } catch (const std::exception& e) {
      GravarLogErro(QStringLiteral("TSITEF: desfazer os cartões da venda após o NSU repetido %1: ").arg(NSU) +
                    QString::fromUtf8(e.what()));
    }
  }
  QStringList controles;
  if (desfeitos) {
    // The numbers are collected before RemoverPendentes takes these entries out, because the log
    // and the message need them.
    for (const TTransacaoEfetuada* t : diario.Pendentes()) controles << t->NumeroControle.trimmed();
  } else {
    // The repeat (the last answer) goes out of the pending list with them.
    controles = GuardarParaInicio(true);
    // The repeat was not entered in the journal, so GuardarParaInicio does not save it with the
    // others. Its full NSU goes to a file of its own, which the pending callback reads before it
    // looks for a sale.
    GuardarNSURecusado(NSU, Valor);
  }
  diario.RemoverPendentes();
  // Entries that are not pending stay in the journal and are saved again. With none left, the file
  // is deleted instead of being saved empty.
  if (diario.Count() > 0)
    diario.GravarArquivo();
  else
    diario.ApagaArquivo();
  SetNumControle(QString());
  GravarLogErro(QStringLiteral("TSITEF: NSU %1 (controle %2) repetido: a aprovação foi recusada; cartões da venda %3: %4.")
                    .arg(NSU, Controle, desfeitos ? QStringLiteral("desfeitos") : QStringLiteral("guardados para a "
                                                                                                 "próxima inicialização"),
                         controles.isEmpty() ? QStringLiteral("nenhum") : controles.join(QStringLiteral(", "))));
  QString texto = QStringLiteral("O cartão aprovado tem o NSU %1, que repete o controle %2 de um pagamento já "
                                 "registrado: ele foi recusado.")
                      .arg(NSU, Controle);
  // An empty controles means that the journal had no other unconfirmed card, so the message speaks
  // of the repeat alone.
  if (desfeitos)
    texto += controles.isEmpty()
                 ? QStringLiteral("\rEle foi desfeito: nada foi cobrado nele. Passe o cartão outra vez.")
                 : QStringLiteral("\rComo a operadora desfaz juntos os cartões da mesma venda, os pagamentos com "
                                  "cartão desta venda (controle %1) também foram desfeitos: nada foi cobrado neles. "
                                  "Passe os cartões outra vez.")
                       .arg(controles.join(QStringLiteral(", ")));
  else
    texto += QStringLiteral("\rOs pagamentos com cartão desta venda não puderam ser desfeitos agora: não valem para "
                            "esta venda e são desfeitos ao iniciar o sistema. Receba os pagamentos com cartão outra "
                            "vez.");
  Mensagem(texto, QStringLiteral("TEF"), MB::OK | MB::ICONWARNING);
}

// The arguments are not used: the pending answers are confirmed together, not one card by its
// number.
bool TSITEF::Confirmacao(TTipoTransacao, const QString&) {
  try {
    return fVOZaTEFD->ConfirmarTransacoesPendentes(true);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TSITEF.Confirmacao"), e));
  }
}

// Saves the journal's pending cards for the next start and drops their answers from the client's
// list. cartoes holds pointers to the journal's entries, so the journal must not change while this
// runs; RecusarRepetido removes them afterwards. Returns the control numbers, an empty list when
// no card is pending.
QStringList TSITEF::GuardarParaInicio(bool comUltima) {
  const std::vector<const TTransacaoEfetuada*> cartoes = fTransacoesEfetuadas->Pendentes();
  QStringList controles;
  for (const TTransacaoEfetuada* t : cartoes) controles << t->NumeroControle.trimmed();
  GuardarCartoesPendentesTEF(cartoes);
  // Out of the pending list, so that no later confirmation takes them; their
  // backups stay for the start.
  TVOZaTEFDRespostasPendentes& pendentes = fVOZaTEFD->RespostasPendentes();
  // -1 matches no position, so without comUltima the answers are dropped by control number alone.
  // With it the last answer goes too: of three answers, ultima is 2 and i reaches it at the third
  // test.
  const int ultima = comUltima ? pendentes.Count() - 1 : -1;
  int i = 0;
  pendentes.Manter([&](const TVOZaTEFDResp& r) {
    // i has to advance for each answer tested, in list order. Its comparison stands first in the
    // condition, so it is counted even when the control number then drops the answer.
    return i++ != ultima && !controles.contains(r.NSU.trimmed().right(6));
  });
  return controles;
}

void TSITEF::GuardarPendentesParaInicio() { GuardarParaInicio(false); }

// Call it after InicializaDia: it relies on the library being open and on the backup folder
// showing what the start left undecided. It returns the text for the cashier, empty when there is
// nothing to tell, and logs the same text. Once the library is open, the earlier run's journal is
// removed from memory and disk.
QString TSITEF::AcertarDiarioDoInicio() {
  TListaTransacoesEfetuadas& diario = *fTransacoesEfetuadas;
  diario.Clear();
  diario.LerArquivo();
  // A start that could not open the library settled nothing: the journal
  // stays as the earlier run left it.
  if (!fVOZaTEFD->TEFCliSiTef().Inicializado() || diario.Count() == 0) return QString();
  // A request given up while the library was silent paid no sale and was
  // never confirmed: the library undoes it.
  QStringList abandonados;
  for (int i = 0; i < diario.Count(); ++i)
    if (diario[i]->Abandonado) abandonados << QStringLiteral("R$ ") + diario[i]->ValorOperacao.ToString(2);
  const bool restam = !QDir(fVOZaTEFD->PathBackup())
                           .entryList({QStringLiteral("VOZa_CliSiTef_*.tef")}, QDir::Files)
                           .isEmpty();
  // A card the start confirmed (its sale stored) whose receipt never came
  // out: the cashier is told to reprint it.
  QStringList reimprimir;
  // With a backup left, some payment is still undecided, so no reprint is announced and the
  // journal's pending cards are saved for a later start instead.
  if (!restam)
    for (int i = 0; i < diario.Count(); ++i) {
      const TTransacaoEfetuada& t = *diario[i];
      if (!t.Abandonado && !t.ImpressoCCD && !t.Impresso &&
          SituacaoVendaCartao(t.Identidade()) == TSituacaoVendaCartao::Gravada)
        reimprimir << t.NumeroControle + QStringLiteral(" (R$ ") + t.ValorOperacao.ToString(2) + QLatin1Char(')');
    }
  // Has to come before Clear, which empties the journal that the pointers from Pendentes refer to.
  if (restam) GuardarCartoesPendentesTEF(diario.Pendentes());
  diario.ApagaArquivo();
  diario.Clear();
  QString texto;
  if (!reimprimir.isEmpty())
    texto += QStringLiteral("Comprovante do pagamento com cartão não impresso; reimprima-o pelo menu do TEF: ") +
             reimprimir.join(QStringLiteral(", ")) + QLatin1Char('\r');
  if (!abandonados.isEmpty())
    texto += QStringLiteral("Pagamento com cartão abandonado quando o TEF não respondeu: não vale para nenhuma venda e "
                            "não foi confirmado, a operadora o desfaz: ") +
             abandonados.join(QStringLiteral(", "));
  // Takes off the carriage return that ends the reprint text when no abandoned request follows it.
  texto = texto.trimmed();
  if (texto.isEmpty()) return texto;
  GravarLogErro(QStringLiteral("TEF na inicialização: ") + texto);
  return texto;
}

// Ends a sale that will not be stored. True also covers the case in which nothing was undone now
// and the cards were left for the next start.
bool TSITEF::FinalizaTransacao() {
  try {
    if (HaCartoesPendentesTEF()) {
      // A stored sale's card waits for its confirmation, and the client's
      // undo would take it too: this sale's cards wait for the next start,
      // which undoes them (their sale is not stored).
      const QStringList controles = GuardarParaInicio(false);
      // Without a pending card in this sale there is nothing to tell the cashier.
      if (!controles.isEmpty()) {
        GravarLogErro(QStringLiteral("TSITEF: cartões %1 guardados para a próxima inicialização em vez de desfeitos: "
                                     "um cartão de venda gravada aguarda a confirmação.")
                          .arg(controles.join(QStringLiteral(", "))));
        Mensagem(QStringLiteral("Os pagamentos com cartão desta venda (controle %1) não puderam ser desfeitos agora: "
                                "não valem para esta venda e são desfeitos ao iniciar o sistema.")
                     .arg(controles.join(QStringLiteral(", "))),
                 QStringLiteral("TEF"), MB::OK | MB::ICONWARNING);
      }
      return true;
    }
    fVOZaTEFD->CancelarTransacoesPendentes();
    return true;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TSITEF.FinalizaTransacao"), e));
  }
}

// Raises the flag and does not stop anything itself: TratarAguardaResp hands it to the client
// through Interromper at its next notice.
bool TSITEF::CancelarOperacao() {
  bCancelado = true;
  return false;
}

Currency TSITEF::GetDesconto() { return RespostaTEF ? RespostaTEF->Desconto : Currency(); }

// When no payment has left an answer, the fields keep their defaults and go to CompletarDadosNFCe
// as they are.
TDadosNFCe TSITEF::GetDadosNFCe() {
  try {
    TDadosNFCe d;
    if (RespostaTEF) {
      const TVOZaTEFDResp& r = *RespostaTEF;
      d.CNPJ = r.NFCeSAT.CNPJCredenciadora;
      // toInt gives 0 for an empty or non-numeric text, which the range check below turns into 99.
      d.Bandeira = r.NFCeSAT.Bandeira.trimmed().toInt();
      d.NumeroAutorizacao = r.NFCeSAT.Autorizacao;
      d.BinCartao = r.BIN;
      d.InstituicaoFinanceira = NomeRede(r.Instituicao);
      d.DonoCartao = r.NFCeSAT.DonoCartao;
      d.DataExpiracao = r.NFCeSAT.DataExpiracao;
      d.UltimosQuatroDigitos = r.NFCeSAT.UltimosQuatroDigitos;
    }
    CompletarDadosNFCe(d);
    // Comes after CompletarDadosNFCe so that a value filled in there is checked too: 3 stays 3,
    // while 0 or 12 becomes 99.
    if (d.Bandeira < 1 || d.Bandeira > 9) d.Bandeira = 99;
    return d;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TSITEF.GetDadosNFCe"), e));
  }
}

// Funcao reaches the client as OperacaoADM: 200 cancels, 112 reprints and 110 redeems a prize.
// ReimpCancel decides whether the report lines of an earlier operation are dropped first; with
// false, new lines are added after those already held.
bool TSITEF::Administrativa(int Funcao, bool ReimpCancel) {
  bCancelado = false;
  bPinPad = false;
  if (ReimpCancel) RelatorioTEF.clear();
  // The prize redemption runs with the printer free too, so that its receipt
  // is confirmed instead of failing and being undone.
  bReimpCancel = true;
  // Pointers to the widgets of an earlier window are dropped, so that the callbacks of this run do
  // not write to them.
  PanelCliente = nullptr;
  PanelOperador = nullptr;
  MensagemCliente = nullptr;
  MensagemOperador = nullptr;
  BotaoCancelar = nullptr;
  TVOZaTEFDCliSiTef& b = fVOZaTEFD->TEFCliSiTef();
  b.OperacaoADM = Funcao;
  // An earlier EfetuaTransacao leaves its restrictions in the client, and they must not apply to
  // this function.
  b.Restricoes.clear();
  bool ok = false;
  try {
    if (Janelas().ExecutarAdministrativa) {
      ok = Janelas().ExecutarAdministrativa(*this);
    } else {
      // Without a window, a failure of ADM becomes a false result. With one, its exceptions go on
      // to the caller after the flag is reset.
      try {
        ok = fVOZaTEFD->ADM(gpCliSiTef);
      } catch (const std::exception&) {
        ok = false;
      }
    }
  } catch (...) {
    // While the flag is true TratarInfoECF answers L for ineEstadoECF. If it stayed set, a later
    // sale would get L in place of N.
    bReimpCancel = false;
    throw;
  }
  bReimpCancel = false;
  // Changed on success alone, and it makes GetImpressao return RelatorioTEF instead of a sale's
  // receipts. Function 110 leaves TipoImpressao as it was.
  if (ok && Funcao == 200) TipoImpressao = tiCancelamento;
  if (ok && Funcao == 112) TipoImpressao = tiReimpressao;
  return ok;
}

bool TSITEF::CancelamentoPagamento(const QString&) {
  try {
    // Cleared first, so that a cancel that fails does not leave the caller with the number of an
    // earlier operation.
    SetNumControle(QString());
    if (!Administrativa(200, true)) return false;
    // The cancel's answer names the payment it cancelled (field 516, given
    // by the library or typed at its prompt): its control number is taken
    // as the sale's payment recorded it.
    SetNumControle(fVOZaTEFD->TEFCliSiTef().Resp().NSUTransacaoCancelada.trimmed().right(6));
    return true;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TSITEF.CancelamentoPagamento"), e));
  }
}

bool TSITEF::ReimpressaoCupom() {
  try {
    return Administrativa(112, true);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TSITEF.ReimpressaoCupom"), e));
  }
}

bool TSITEF::TransacaoResgatePremio(int, const QString&) {
  try {
    return Administrativa(110, false);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TSITEF.TransacaoResgatePremio"), e));
  }
}

// NomeAutomacao fills both the software house and the company name, while the application name
// comes from the configuration given to the constructor.
bool TSITEF::IdentificacaoAutomacaoComercial(const QString& NomeAutomacao, const QString& VersaoAutomacao) {
  try {
    TVOZaTEFDIdentificacao& id = fVOZaTEFD->Identificacao();
    id.SetNomeAplicacao(fNomeAplicacao);
    id.SetVersaoAplicacao(VersaoAutomacao);
    id.SetSoftwareHouse(NomeAutomacao);
    id.SetRazaoSocial(NomeAutomacao);
    QStringList& p = fVOZaTEFD->TEFCliSiTef().ParametrosAdicionais;
    // The prefix ParmsClient= stands in the first entry alone, and the second entry starts with
    // its own key 2=, so their order matters.
    p << QStringLiteral("ParmsClient=1=") + fCNPJLoja << QStringLiteral("2=") + fCNPJSoftwareHouse;
    return true;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TSITEF.IdentificacaoAutomacaoComercial"), e));
  }
}

// A sale's receipts come from the journal by exact control number, the first copy followed by the
// second; a number that is not there gives an empty list. After a cancel or a reprint the number
// is not used and the lines collected in RelatorioTEF are returned.
QStringList TSITEF::GetImpressao(const QString& NumeroControle) {
  if (TipoImpressao != tiVenda) return RelatorioTEF;
  const TListaTransacoesEfetuadas& lista = GetTransacoesEfetuadas();
  for (int i = 0; i < lista.Count(); ++i)
    if (lista[i]->NumeroControle == NumeroControle) return lista[i]->Comprovante1Via + lista[i]->Comprovante2Via;
  return {};
}

void TSITEF::TratarAguardaResp(const QString& Arquivo, int, bool& Interromper) {
  if (Arquivo == QLatin1String("23") && BotaoCancelar) {
    // The first notice with 23 enables the button and drops a flag raised before that. Later
    // notices find it enabled and leave bCancelado alone, so a cancel asked between two notices is
    // kept.
    if (!BotaoCancelar->property("enabled").toBool()) {
      BotaoCancelar->setProperty("enabled", true);
      bPinPad = true;
      bCancelado = false;
    }
    if (fVOZaTEFD->TecladoBloqueado()) fVOZaTEFD->BloquearMouseTeclado(false);
  }
  // Messages are processed before the flag is read, so that a click on the cancel button can still
  // count in this same answer.
  ProcessarMensagensTEF();
  Interromper = bCancelado;
}

// A panel's visibility follows the text of its label, so removing a message takes no more than
// setting an empty text.
void TSITEF::AtualizarPaineis() {
  DefinirPropriedade(PanelOperador, "visible", !TextoLabel(MensagemOperador).isEmpty());
  DefinirPropriedade(PanelCliente, "visible", !TextoLabel(MensagemCliente).isEmpty());
  ProcessarMensagensTEF();
}

// Only opmOK and opmYesNo set Resultado, from the answer to the dialog; the other operations leave
// it as the client passed it. The panels are brought up to date after each of them.
void TSITEF::TratarExibeMsg(TVOZaTEFDOperacaoMensagem Operacao, const QString& Texto, int& Resultado) {
  switch (Operacao) {
    case opmOK: Resultado = Mensagem(Texto, QStringLiteral("TEF"), MB::OK | MB::ICONINFORMATION); break;
    case opmYesNo: Resultado = Mensagem(Texto, QStringLiteral("TEF"), MB::YESNO | MB::ICONQUESTION, true); break;
    case opmExibirMsgOperador: DefinirPropriedade(MensagemOperador, "text", Texto); break;
    case opmRemoverMsgOperador: DefinirPropriedade(MensagemOperador, "text", QString()); break;
    case opmExibirMsgCliente: DefinirPropriedade(MensagemCliente, "text", Texto); break;
    case opmRemoverMsgCliente: DefinirPropriedade(MensagemCliente, "text", QString()); break;
    case opmDestaqueVia: break;
  }
  AtualizarPaineis();
}

// The answers come from members and fixed values, without asking a printer: the state is L while
// Administrativa runs and N during a sale.
void TSITEF::TratarInfoECF(TVOZaTEFDInfoECF Operacao, QString& Retorno) {
  switch (Operacao) {
    case ineSubTotal: Retorno = ValorTotal.ToString(2); break;
    case ineEstadoECF: Retorno = bReimpCancel ? QStringLiteral("L") : QStringLiteral("N"); break;
    case ineTotalAPagar: Retorno = QStringLiteral("0"); break;
  }
}

// Fields whose value the sale already knows are answered without asking the cashier, with Digitado
// true and Voltar false: a payment in 3 instalments gives the text 3 for fields 505 and 511. The
// other fields go to the window.
void TSITEF::TratarObtemCampo(const QString& Titulo, int TamanhoMinimo, int TamanhoMaximo, int TipoCampo,
                              TVOZaTEFDCliSiTefOperacaoCampo Operacao, QString& Resposta, bool& Digitado,
                              bool& Voltar) {
  switch (TipoCampo) {
    case 140:
    // Empty unless EfetuaTransacao built a date for toPA or toPD.
    case 506: Resposta = sData; break;
    case 504:
    case -1: Resposta = QStringLiteral("0,00"); break;
    case 505:
    case 511: Resposta = QString::number(nQtdeParcela); break;
    default:
      Digitado = false;
      Voltar = false;
      // Without a window the field counts as not typed: Digitado and Voltar keep the false set
      // above.
      if (Janelas().ObterCampo)
        Janelas().ObterCampo(Titulo, TamanhoMinimo, TamanhoMaximo, TipoCampo, Operacao, Resposta, Digitado, Voltar);
      return;
  }
  Digitado = true;
  Voltar = false;
}
