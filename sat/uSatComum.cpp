/*
 * Carries data between the program's records and the SAT component, and checks input on the way. A
 * sale passes through ValidarVenda and MontarCFe, and once the component has its answer,
 * GravarRetornoVenda copies the document's identification back into the sale. Settings and network
 * data have a pair of functions each, one per direction, which must be kept in step. Nothing is
 * remembered between calls: the state lives in the component passed in. The checks raise ESat,
 * whereas a failure while printing ends in a message to the user.
 */
#include "sat/uSatComum.h"

#include "core/Dialogos.h"
#include "core/UString.h"
#include "core/UValidadores.h"
#include "core/uSatErros.h"
#include "devices/UMiniImpressora.h"
#include "devices/VOZaPosPrinter.h"
#include "devices/uMiniImpressoraFactory.h"
#include "sat/VOZaSAT.h"
#include "sat/VOZaSATExtratoESCPOS.h"
#include "sat/VOZaSATExtratoFortes.h"
#include "sat/uSat.h"
#include "shell/UConfig.h"

#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QFileInfo>

namespace uSatComum {

// The item check is needed on its own, because a sale without items could have total and payment
// both zero and pass the second test. Paying exactly the total is accepted, and so is paying more.
void ValidarVenda(const TSATDto& Venda) {
  if (Venda.Itens.Count() == 0) throw ESat(QStringLiteral("Informe no mínimo um item."));
  if (Venda.GetTotalPago() < Venda.GetTotal()) throw ESat(QStringLiteral("Valor pago inferior ao valor da venda"));
}

// Fills the component's CF-e from the sale. An exception half-way leaves the model partly filled,
// which the Clear of the next call removes.
void MontarCFe(TVOZaSAT& Sat, const TSATDto& Venda) {
  TCFe& cfe = Sat.CFe();
  // Items and payments are added with New below, so those of the previous sale would remain
  // without this.
  cfe.Clear();
  cfe.IdentarXML = true;
  cfe.TamanhoIdentacao = 3;
  Sat.InicializaCFe();
  cfe.ide.numeroCaixa = Sat.Config().ide_numeroCaixa;

  cfe.Dest.CNPJCPF = Venda.Destinatario.CnpjCpf;
  cfe.Dest.xNome = Venda.Destinatario.Nome;
  const TEnderecoSATDto& end = Venda.Destinatario.Endereco;
  cfe.Entrega.xLgr = end.Logradouro;
  cfe.Entrega.nro = end.Numero;
  cfe.Entrega.xCpl = end.Complemento;
  cfe.Entrega.xBairro = end.Bairro;
  cfe.Entrega.xMun = end.Cidade;
  cfe.Entrega.UF = end.UF;

  // The issuer's tax regime, not the product, decides for the whole sale which group of tax codes
  // is filled. The configuration must therefore be applied before this runs.
  const bool normal = Sat.Config().emit_cRegTrib == RTRegimeNormal;
  for (const auto& item : Venda.Itens) {
    pcnCFe::TDetCollectionItem& det = cfe.Det.New();
    const TProdutoSATDto& p = item->Produto;
    const TImpostosSATDto& imp = item->Impostos;
    det.nItem = item->Item;
    det.Prod.cProd = p.Codigo;
    det.Prod.cEAN = p.EAN;
    det.Prod.xProd = p.Nome;
    det.Prod.NCM = p.NCM;
    det.Prod.CFOP = p.CFOP;
    det.Prod.uCom = p.Unidade;
    det.Prod.EhCombustivel = p.EhCombustivel;
    // This and the similar casts below go by position: both enumerations must list their members
    // in the same order.
    det.Prod.indRegra = static_cast<TpcnindRegra>(static_cast<int>(p.GetIndRegra()));
    det.Prod.qCom = p.Quantidade();
    det.Prod.vUnCom = p.ValUnitario().ToDouble();
    det.Prod.vDesc = p.ValDesconto();
    det.Prod.vOutro = p.ValOutro();
    det.Prod.vRatDesc = p.ValRatDesc;
    det.Prod.vRatAcr = p.ValRatAcr;
    det.Imposto.ICMS.orig = static_cast<TpcnOrigemMercadoria>(static_cast<int>(imp.ICMS.orig));
    if (normal) {
      det.Imposto.ICMS.CST = TSat::ConverterCSTIcms(imp.ICMS.CST);
      det.Imposto.ICMS.pICMS = imp.ICMS.Percentual;
      // An empty PIS/COFINS code has no member in the CF-e model: refused
      // rather than sent as some other code.
      if (imp.PIS.CST == TCstPis::pisVazio)
        throw ESat(QStringLiteral("Informe o CST PIS do produto %1 - %2").arg(p.Codigo, p.Nome));
      if (imp.COFINS.CST == TCstCofins::cofVazio)
        throw ESat(QStringLiteral("Informe o CST COFINS do produto %1 - %2").arg(p.Codigo, p.Nome));
      // The casts come after the checks for an empty code, which has no counterpart to be cast to.
      det.Imposto.PIS.CST = static_cast<TpcnCstPis>(static_cast<int>(imp.PIS.CST));
      det.Imposto.COFINS.CST = static_cast<TpcnCstCofins>(static_cast<int>(imp.COFINS.CST));
    } else {
      // The sale keeps both kinds of code in the one field ICMS.CST; here it is read as a CSOSN,
      // and a code that is not one becomes csosnVazio.
      det.Imposto.ICMS.CSOSN = TSat::ConverterCSOSN(imp.ICMS.CST);
      // Outside the normal regime the product's own PIS and COFINS codes are not used, although
      // their bases and rates are still copied below.
      det.Imposto.PIS.CST = pis49;
      det.Imposto.COFINS.CST = cof49;
    }
    det.Imposto.PIS.vBC = imp.PIS.BaseCalculo;
    det.Imposto.PIS.pPIS = imp.PIS.Percentual;
    det.Imposto.COFINS.vBC = imp.COFINS.BaseCalculo;
    det.Imposto.COFINS.pCOFINS = imp.COFINS.Percentual;
    det.Imposto.vItem12741 = item->GetValorLei12741();
  }

  for (const auto& pg : Venda.Pagamento) {
    pcnCFe::TMPCollectionItem& mp = cfe.Pagto.New();
    // Codes that the converter does not know are sent as cash.
    mp.cMP = TSat::ConverterCodigoMP(pg->Codigo);
    mp.vMP = pg->Valor();
    mp.cAdmC = 999;
  }

  cfe.InfAdic.infCpl = Venda.InfCpl;
  cfe.Total.DescAcrEntr.vAcresSubtot = Venda.GetRatAcrecimo();
  cfe.Total.DescAcrEntr.vDescSubtot = Venda.GetRatDesconto();
  cfe.Total.vCFeLei12741 = Venda.GetValorLei12741();
}

// Builds a complete document from fixed values, needing no sale record: one item of 1 x 10.00,
// paid in cash with exactly 10.00. Only the register's tax regime changes its content.
void MontarCFeTeste(TVOZaSAT& Sat) {
  TCFe& cfe = Sat.CFe();
  cfe.IdentarXML = true;
  cfe.TamanhoIdentacao = 3;
  Sat.InicializaCFe();
  cfe.ide.numeroCaixa = 1;
  // A test consumer: a valid CPF of the tax authority's test cases.
  cfe.Dest.CNPJCPF = QStringLiteral("11111111111");
  cfe.Dest.xNome = QStringLiteral("CONSUMIDOR TESTE");
  pcnCFe::TDetCollectionItem& det = cfe.Det.New();
  det.nItem = 1;
  det.Prod.cProd = QStringLiteral("1");
  det.Prod.cEAN = QStringLiteral("9771518129002");
  det.Prod.xProd = QStringLiteral("PRODUTO TESTE");
  det.Prod.NCM = QStringLiteral("57024200");
  det.Prod.CFOP = QStringLiteral("5120");
  det.Prod.uCom = QStringLiteral("UN");
  det.Prod.indRegra = irArredondamento;
  det.Prod.qCom = Currency::FromString(QStringLiteral("1"));
  det.Prod.vUnCom = 10.00;
  det.Prod.vDesc = Currency();
  det.Prod.vOutro = Currency();
  det.Imposto.ICMS.orig = oeNacional;
  // As in MontarCFe, the regime decides whether CST or CSOSN is filled; PIS and COFINS use code 49
  // in both cases here.
  if (Sat.Config().emit_cRegTrib == RTRegimeNormal) {
    det.Imposto.ICMS.CST = cst00;
    det.Imposto.ICMS.pICMS = Currency::FromString(QStringLiteral("18.00"));
  } else {
    det.Imposto.ICMS.CSOSN = csosn102;
  }
  det.Imposto.PIS.CST = pis49;
  det.Imposto.COFINS.CST = cof49;
  det.infAdProd = QStringLiteral("Informacoes adicionais");
  // 1 x 10.00 x 0.12 gives 1.20; with a single item, the document's total below is the same
  // amount.
  det.Imposto.vItem12741 = det.Prod.qCom * det.Prod.vUnCom * 0.12;
  cfe.Total.DescAcrEntr.vDescSubtot = Currency();
  cfe.Total.vCFeLei12741 = det.Imposto.vItem12741;
  pcnCFe::TMPCollectionItem& mp = cfe.Pagto.New();
  mp.cMP = mpDinheiro;
  mp.vMP = Currency::FromString(QStringLiteral("10.00"));
  cfe.InfAdic.infCpl.clear();
}

// Call it after the component has put the device's answer into the CF-e and before the next
// MontarCFe, which clears the model these values are read from.
void GravarRetornoVenda(TVOZaSAT& Sat, TSATDto& Venda) {
  const TCFe& cfe = Sat.CFe();
  Venda.Chave = cfe.infCFe.ID;
  Venda.Data = cfe.ide.dEmi();
  Venda.Hora = cfe.ide.hEmi();
  Venda.NumCFe = cfe.ide.nCFe;
  Venda.NumSerie = cfe.ide.nserieSAT;
}

// Pads the code to five digits: 6000 with the text "Emitido" gives "06000 Emitido".
QString TextoResposta(int Codigo, const QString& Mensagem) {
  return PreencherEsquerda(QString::number(Codigo), QStringLiteral("0"), 5) + QLatin1Char(' ') + Mensagem;
}

namespace {
void ValidarCNPJ(const QString& CNPJ, const QString& Mensagem) {
  // Fourteen ones are accepted before the check digits are tested; the first check digit would
  // have to be 8, so the ordinary test would refuse them. The comparison is with the text as
  // given, so a punctuated form does not match here.
  if (CNPJ == QLatin1String("11111111111111")) return;
  if (!UValidadores::ValidarCNPJ(RemoverCaracteresEspeciais(CNPJ, false))) throw ESat(Mensagem);
}
}  // namespace

void ValidarCNPJEmitente(const QString& CNPJ) { ValidarCNPJ(CNPJ, QStringLiteral("CNPJ do emitente inválido.")); }

void ValidarCNPJSoftwareHouse(const QString& CNPJ) {
  ValidarCNPJ(CNPJ, QStringLiteral("CNPJ da Software House inválido."));
}

// Tests only that there is a signature, not what it contains.
void ValidarAssinatura(const QString& Assinatura) {
  if (Assinatura.isEmpty()) throw ESat(QStringLiteral("Assinatura inválida."));
}

// Accepts the two-digit IBGE codes of the states, which have gaps between the regions: 35 passes,
// while 34 and 36 raise.
void ValidarUF(int UF) {
  const bool valida = (UF >= 11 && UF <= 17) || (UF >= 21 && UF <= 29) || (UF >= 31 && UF <= 33) || UF == 35 ||
                      (UF >= 41 && UF <= 43) || (UF >= 50 && UF <= 53);
  if (!valida) throw ESat(QStringLiteral("Código da UF inválido."));
}

void ValidarCodigosAtivacao(const QString& CodigoAtual, const QString& NovoCodigo) {
  if (CodigoAtual.isEmpty()) throw ESat(QStringLiteral("Informe o código de ativação atual."));
  if (NovoCodigo.isEmpty()) throw ESat(QStringLiteral("Informe o código de ativação novo."));
}

void ValidarNomeArquivo(const QString& NomeArquivo) {
  if (NomeArquivo.isEmpty()) throw ESat(QStringLiteral("Nome do arquivo em branco."));
}

void ValidarArquivoExistente(const QString& NomeArquivo) {
  // Checked first so that an empty name gets its own message instead of "not found". A folder
  // fails the next test, because isFile is true only for files.
  ValidarNomeArquivo(NomeArquivo);
  if (!QFileInfo(NomeArquivo).isFile()) throw ESat(QStringLiteral("Arquivo não encontrado."));
}

int SegurancaParaComponente(TCriptWiFi Cript) {
  switch (Cript) {
    case TCriptWiFi::cwfNONE: return pcnRede::segNONE;
    case TCriptWiFi::cwfWEP: return pcnRede::segWEP;
    case TCriptWiFi::cwfWPA_PERSONAL: return pcnRede::segWPA_PERSONAL;
    case TCriptWiFi::cwfWPA_ENTERPRISE: return pcnRede::segWPA_ENTERPRISE;
  }
  return pcnRede::segNONE;
}

// Not an exact inverse of SegurancaParaComponente: segWPA and segWPA2 both come back as
// cwfWPA_PERSONAL, so reading the settings and writing them again stores segWPA_PERSONAL. Unknown
// values become no encryption.
TCriptWiFi SegurancaDoComponente(int Seg) {
  switch (Seg) {
    case pcnRede::segWEP: return TCriptWiFi::cwfWEP;
    case pcnRede::segWPA:
    case pcnRede::segWPA2:
    case pcnRede::segWPA_PERSONAL: return TCriptWiFi::cwfWPA_PERSONAL;
    case pcnRede::segWPA_ENTERPRISE: return TCriptWiFi::cwfWPA_ENTERPRISE;
    default: return TCriptWiFi::cwfNONE;
  }
}

// Mirrors RedeDoComponente field by field; a field added to only one of them is lost when the
// settings are read and written back.
void RedeParaComponente(const TConfigRede& c, pcnRede::TRede& r) {
  r.tipoInter = static_cast<pcnRede::TTipoInterface>(static_cast<int>(c.tipoInter));
  r.SSID = c.SSID;
  r.seg = static_cast<pcnRede::TSegSemFio>(SegurancaParaComponente(c.Criptografia));
  r.codigo = c.codigo;
  r.tipoLan = static_cast<pcnRede::TTipoLan>(static_cast<int>(c.Lan.Tipo));
  r.lanIP = c.Lan.IP;
  r.lanMask = c.Lan.Mask;
  r.lanGW = c.Lan.GW;
  r.lanDNS1 = c.Lan.DNS1;
  r.lanDNS2 = c.Lan.DNS2;
  r.usuario = c.usuario;
  r.senha = c.senha;
  r.proxy = c.Proxy.Proxy;
  r.proxy_ip = c.Proxy.Ip;
  r.proxy_porta = c.Proxy.Porta;
  r.proxy_user = c.Proxy.Usuario;
  r.proxy_senha = c.Proxy.Senha;
}

TConfigRede RedeDoComponente(const pcnRede::TRede& r) {
  TConfigRede c;
  c.tipoInter = static_cast<TSatTipoInterface>(static_cast<int>(r.tipoInter));
  c.SSID = r.SSID;
  c.Criptografia = SegurancaDoComponente(r.seg);
  c.codigo = r.codigo;
  c.Lan.Tipo = static_cast<TSatTipoLan>(static_cast<int>(r.tipoLan));
  c.Lan.IP = r.lanIP;
  c.Lan.Mask = r.lanMask;
  c.Lan.GW = r.lanGW;
  c.Lan.DNS1 = r.lanDNS1;
  c.Lan.DNS2 = r.lanDNS2;
  c.usuario = r.usuario;
  c.senha = r.senha;
  c.Proxy.Proxy = r.proxy;
  c.Proxy.Ip = r.proxy_ip;
  c.Proxy.Porta = r.proxy_porta;
  c.Proxy.Usuario = r.proxy_user;
  c.Proxy.Senha = r.proxy_senha;
  return c;
}

void GravarXMLRede(const pcnRede::TRede& Rede, const QString& NomeArquivo) {
  // Brings every kind of line end to LF, drops one final LF and then writes CR LF throughout, so
  // "a\nb" and "a\r\nb\r\n" both give "a\r\nb\r\n". An empty text stays empty.
  QByteArray texto = Rede.GetXMLString();
  texto.replace("\r\n", "\n");
  texto.replace('\r', '\n');
  if (texto.endsWith('\n')) texto.chop(1);
  texto.replace("\n", "\r\n");
  if (!texto.isEmpty()) texto += "\r\n";
  // The network record holds the network and proxy passwords, so the file is limited to reading
  // and writing by its owner.
  GravarArquivoInteiro(NomeArquivo, texto, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Model and layout version come as arguments because the implementation chooses them; the ones in
// c are not read. The activation code and the signature are not passed on here either, since the
// component asks for them through its events.
void ConfigParaComponente(TVOZaSAT& Sat, const TConfigSat& c, int ModeloComponente, double VersaoDadosEnt) {
  Sat.SetModelo(static_cast<TVOZaSATModelo>(ModeloComponente));
  Sat.ArqLOG = c.ArqLog;
  Sat.SetNomeDLL(c.NomeDLL);
  TVOZaSATConfig& cfg = Sat.Config();
  cfg.ide_numeroCaixa = c.NumeroCaixa;
  cfg.ide_tpAmb = static_cast<TpcnTipoAmbiente>(static_cast<int>(c.TpAmb));
  cfg.ide_CNPJ = c.CnpjSH;
  cfg.emit_CNPJ = c.Emitente.CNPJ;
  cfg.emit_IE = c.Emitente.IE;
  cfg.emit_IM = c.Emitente.IM;
  cfg.emit_cRegTrib = static_cast<TpcnRegTrib>(static_cast<int>(c.Emitente.RegTrib));
  cfg.emit_cRegTribISSQN = TSat::ConverterRegTribISSQN(c.Emitente.RegTribIssqn);
  cfg.emit_indRatISSQN = TSat::ConverterIndRatISSQN(c.Emitente.RateioIssqn);
  cfg.PaginaDeCodigo = static_cast<quint16>(c.PaginaDeCodigo);
  cfg.SetEhUTF8(c.EhUTF8);
  cfg.infCFe_versaoDadosEnt = VersaoDadosEnt;
  TVOZaSATConfigArquivos& arq = Sat.ConfigArquivos();
  arq.SalvarCFe = c.SalvarCFe;
  arq.SalvarCFeCanc = c.SalvarCFeCanc;
  arq.SalvarEnvio = c.SalvarEnvio;
  arq.SetSepararPorMes(c.SepararPorMes);
  // Fixed here and not part of TConfigSat, so ConfigDoComponente has nothing to read back for it.
  arq.SepararPorCNPJ = true;
}

// Returns only what the component knows. The signature, the archive and integrator folders and the
// validator key keep the defaults of TConfigSat, so handing the result straight to
// AplicarConfigSat would replace the current ones with those defaults.
TConfigSat ConfigDoComponente(TVOZaSAT& Sat) {
  TConfigSat c;
  TVOZaSATConfig& cfg = Sat.Config();
  c.Modelo = static_cast<TSatModelo>(static_cast<int>(Sat.Modelo()));
  c.ArqLog = Sat.ArqLOG;
  c.NomeDLL = Sat.NomeDLL();
  c.CodigoAtivacao = QString::fromLatin1(Sat.codigoDeAtivacao());
  c.NumeroCaixa = cfg.ide_numeroCaixa;
  c.TpAmb = static_cast<TTipoAmbiente>(static_cast<int>(cfg.ide_tpAmb));
  c.CnpjSH = cfg.ide_CNPJ;
  c.Emitente.CNPJ = cfg.emit_CNPJ;
  c.Emitente.IE = cfg.emit_IE;
  c.Emitente.IM = cfg.emit_IM;
  c.Emitente.RegTrib = static_cast<TRegimeTributario>(static_cast<int>(cfg.emit_cRegTrib));
  // Undoes ConverterRegTribISSQN by name instead of by position; RTISSNenhum and unexpected values
  // both end as rtiNenhum.
  switch (cfg.emit_cRegTribISSQN) {
    case RTISSMicroempresaMunicipal: c.Emitente.RegTribIssqn = TRegimeTributarioISSQN::rtiMicroempresaMunicipal; break;
    case RTISSEstimativa: c.Emitente.RegTribIssqn = TRegimeTributarioISSQN::rtiEstimativa; break;
    case RTISSSociedadeProfissionais: c.Emitente.RegTribIssqn = TRegimeTributarioISSQN::rtiSociedadeProfissionais; break;
    case RTISSCooperativa: c.Emitente.RegTribIssqn = TRegimeTributarioISSQN::rtiCooperativa; break;
    case RTISSMEI: c.Emitente.RegTribIssqn = TRegimeTributarioISSQN::rtiMEI; break;
    default: c.Emitente.RegTribIssqn = TRegimeTributarioISSQN::rtiNenhum; break;
  }
  c.Emitente.RateioIssqn = cfg.emit_indRatISSQN == irSim;
  c.PaginaDeCodigo = cfg.PaginaDeCodigo;
  c.EhUTF8 = cfg.EhUTF8();
  // Fifteen significant digits hide the binary rounding: 0.07 becomes "0,07", where seventeen
  // would show 0,070000000000000007. TSat::VersaoDadosEnt turns the text back into the same
  // number.
  c.versaoDadosEnt = QString::number(cfg.infCFe_versaoDadosEnt, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
  TVOZaSATConfigArquivos& arq = Sat.ConfigArquivos();
  c.SalvarCFe = arq.SalvarCFe;
  c.SalvarCFeCanc = arq.SalvarCFeCanc;
  c.SalvarEnvio = arq.SalvarEnvio;
  c.SepararPorMes = arq.SepararPorMes();
  return c;
}

// Without a receipt on the component, the defaults of TConfigImpressao are returned.
TConfigImpressao ImpressaoDoComponente(TVOZaSAT& Sat) {
  TConfigImpressao c;
  if (TVOZaSATExtratoClass* e = Sat.Extrato()) {
    c.ImprimeQRCode = e->ImprimeQRCode;
    c.ImprimeEmUmaLinha = e->ImprimeEmUmaLinha;
  }
  return c;
}

// Without a receipt there is nowhere to keep the settings, and they are dropped without an error.
void ImpressaoParaComponente(TVOZaSAT& Sat, const TConfigImpressao& c) {
  if (TVOZaSATExtratoClass* e = Sat.Extrato()) {
    e->ImprimeQRCode = c.ImprimeQRCode;
    e->ImprimeEmUmaLinha = c.ImprimeEmUmaLinha;
  }
}

namespace {
// Points the receipt at the station's printer, prints the sale or the cancellation, and detaches
// the printer again. Errors end here in a message, so the caller goes on as after a successful
// print.
void Imprimir(TVOZaSAT& Sat, TVOZaSATExtratoFortes* Fortes, TVOZaSATExtratoESCPOS* ESCPOS, bool Cancelamento,
              const QString& Titulo) {
  try {
    TConfigIni* ini = TConfigIni::GetInstance();
    // Lives only as long as this attempt, while the receipt outlives it; that is why the receipt's
    // pointer to the printer is cleared on both ways out.
    std::unique_ptr<AMiniImpressora> impressora;
    switch (ini->MiniImpressora().Fabricante()) {
      case impDarumaDLL:
      case impNenhuma:
        // Stations with these two settings print nothing, and no message is shown.
        return;
      case impSpooler:
      case impElginSpooler:
        if (Fortes) Fortes->Impressora = ini->MiniImpressora().Impressora();
        break;
      case impBematechPOS:
      case impEpsonPOS:
      case impDarumaPOS:
      case impElginPOS:
      case impTancaPOS:
        impressora = TMiniImpressoraFactory::GetAMiniImpressora();
        if (impressora && ESCPOS) {
          ESCPOS->SetPosPrinter(impressora->GetVOZaPosPrinter());
          if (TVOZaPosPrinter* p = impressora->GetVOZaPosPrinter()) p->LinhasEntreCupons = 4;
        }
        break;
      default:
        break;
    }
    if (Cancelamento)
      Sat.ImprimirExtratoCancelamento();
    else
      Sat.ImprimirExtrato();
    // Must happen before the block ends, because impressora is destroyed there and the receipt
    // would be left pointing to a dead printer.
    if (ESCPOS && impressora) ESCPOS->SetPosPrinter(nullptr);
  } catch (const std::exception&) {
    // After an exception impressora is already gone when this runs; clearing the pointer keeps the
    // next print from using it.
    if (ESCPOS) ESCPOS->SetPosPrinter(nullptr);
    Mensagem(Cancelamento ? QStringLiteral("Erro ao imprimir cancelamento, por favor verifique a impressora")
                          : QStringLiteral("Erro ao imprimir CFe, por favor verifique a impressora"),
             Titulo, MB::OK | MB::ICONERROR);
  }
}
}  // namespace

void ImprimirCFe(TVOZaSAT& Sat, TVOZaSATExtratoFortes* Fortes, TVOZaSATExtratoESCPOS* ESCPOS,
                 const QString& NomeArquivo, const QString& Titulo) {
  // An empty name prints the document the component already holds. Loading stands outside the try
  // of Imprimir, so an error raised by it reaches the caller instead of becoming the printer
  // message.
  if (!NomeArquivo.isEmpty()) Sat.CFe().LoadFromFile(NomeArquivo);
  Imprimir(Sat, Fortes, ESCPOS, false, Titulo);
}

void ImprimirCFeCancelado(TVOZaSAT& Sat, TVOZaSATExtratoFortes* Fortes, TVOZaSATExtratoESCPOS* ESCPOS,
                          const QString& NomeArquivo, const QString& Titulo) {
  // The cancellation has a model of its own, so loading it leaves the sale's CF-e in the component
  // untouched.
  if (!NomeArquivo.isEmpty()) Sat.CFeCanc().LoadFromFile(NomeArquivo);
  Imprimir(Sat, Fortes, ESCPOS, true, Titulo);
}

// Puts the document on one line and removes accents from the text between tags, copying tags and
// entities as they are. For example, <a b="é">São &amp; Só</a> becomes <a b="é">Sao &amp; So</a>.
// Line breaks are removed without putting a space in their place.
QByteArray XMLParaIntegrador(const QByteArray& Xml) {
  QString texto = QString::fromUtf8(Xml);
  texto.remove(QStringLiteral("\r\n"));
  texto.remove(QLatin1Char('\n'));
  texto.remove(QLatin1Char('\r'));
  QString saida;
  saida.reserve(texto.size());
  qsizetype i = 0;
  const qsizetype n = texto.size();
  while (i < n) {
    const QChar c = texto[i];
    if (c == QLatin1Char('<')) {
      const qsizetype fim = texto.indexOf(QLatin1Char('>'), i);
      // Without a closing ">" the rest of the text is copied unchanged, which also ends the loop;
      // the entity branch does the same when ";" is missing.
      const qsizetype ate = fim < 0 ? n : fim + 1;
      saida += texto.mid(i, ate - i);
      i = ate;
    } else if (c == QLatin1Char('&')) {
      // The entity is copied whole, so its characters never pass through RemoverAcentos.
      const qsizetype fim = texto.indexOf(QLatin1Char(';'), i);
      const qsizetype ate = fim < 0 ? n : fim + 1;
      saida += texto.mid(i, ate - i);
      i = ate;
    } else {
      // The current character is neither "<" nor "&", so the run holds at least one character and
      // the outer loop always advances.
      qsizetype j = i;
      while (j < n && texto[j] != QLatin1Char('<') && texto[j] != QLatin1Char('&')) ++j;
      saida += UString::RemoverAcentos(texto.mid(i, j - i));
      i = j;
    }
  }
  return saida.toUtf8();
}

}  // namespace uSatComum
