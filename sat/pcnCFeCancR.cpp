/*
 * Fills the cancellation model group by group from the text in Leitor. rExtrai selects a group and
 * the rCampo calls after it read from the group last selected, so the order of the calls matters.
 * An absent group is skipped and its fields stay as Clear left them. A document with a SAT serial
 * number but no key of its own is refused before the signature is read.
 */
#include "sat/pcnCFeCancR.h"

#include "sat/pcnCFeR.h"
#include "voza/base/VOZaUtil.h"

using pcnCFeR::Data;
using pcnCFeR::Hora;
using pcnCFeR::Inteiro;
using pcnCFeR::Texto;

TCFeCancR::TCFeCancR(TCFeCanc& AOwner) : CFeCanc(AOwner) {}

bool TCFeCancR::LerXml() {
  TLeitor& l = Leitor;
  // Also empties the owner's XMLOriginal and NomeArquivo. The date-time of infCFe and Dest.CNPJCPF
  // survive, so they keep their earlier values when their group is absent.
  CFeCanc.Clear();

  if (!l.rExtrai(1, QStringLiteral("infCFe")).isEmpty()) {
    pcnCFeCanc::TInfCFe& inf = CFeCanc.infCFe;
    // Upper-casing first lets the case-sensitive remove find the prefix in any spelling: CFe3524
    // becomes CFE3524, then 3524. chCanc below is stored without this step.
    inf.ID = Texto(l.rAtributo(QStringLiteral("Id"), QStringLiteral("infCFe"))).toUpper().remove(QLatin1String("CFE"));
    inf.versao = TextoParaFloatDef(Texto(l.rAtributo(QStringLiteral("versao"), QStringLiteral("infCFe"))), 0);
    inf.chCanc = Texto(l.rAtributo(QStringLiteral("chCanc"), QStringLiteral("infCFe")));
    // Only the elements directly inside infCFe, before ide.
    inf.SetdEmi(Data(l.rCampo(tcDatCFe, QStringLiteral("dEmi"), QStringLiteral("ide"))));
    // The ide limit keeps a missing hEmi here from being filled with the one that belongs to ide.
    inf.SethEmi(Hora(l.rCampo(tcHorCFe, QStringLiteral("hEmi"), QStringLiteral("ide"))));
  }

  if (!l.rExtrai(1, QStringLiteral("ide")).isEmpty()) {
    pcnCFeCanc::Tide& ide = CFeCanc.ide;
    ide.cUF = Inteiro(l.rCampo(tcInt, QStringLiteral("cUF")));
    ide.cNF = Inteiro(l.rCampo(tcInt, QStringLiteral("cNF")));
    ide.modelo = Inteiro(l.rCampo(tcInt, QStringLiteral("mod")));
    ide.nserieSAT = Inteiro(l.rCampo(tcInt, QStringLiteral("nserieSAT")));
    ide.nCFe = Inteiro(l.rCampo(tcInt, QStringLiteral("nCFe")));
    ide.SetdEmi(Data(l.rCampo(tcDatCFe, QStringLiteral("dEmi"))));
    ide.SethEmi(Hora(l.rCampo(tcHorCFe, QStringLiteral("hEmi"))));
    ide.cDV = Inteiro(l.rCampo(tcInt, QStringLiteral("cDV")));
    ide.CNPJ = Texto(l.rCampo(tcEsp, QStringLiteral("CNPJ")));
    ide.signAC = Texto(l.rCampo(tcStr, QStringLiteral("signAC")));
    ide.assinaturaQRCODE = Texto(l.rCampo(tcStr, QStringLiteral("assinaturaQRCODE")));
    ide.numeroCaixa = Inteiro(l.rCampo(tcInt, QStringLiteral("numeroCaixa")));
  }

  if (!l.rExtrai(1, QStringLiteral("emit")).isEmpty()) {
    pcnCFeCanc::TEmit& emitente = CFeCanc.Emit;
    emitente.CNPJ = l.rCampoCNPJCPF();
    emitente.xNome = Texto(l.rCampo(tcStr, QStringLiteral("xNome")));
    emitente.xFant = Texto(l.rCampo(tcStr, QStringLiteral("xFant")));
    emitente.IE = Texto(l.rCampo(tcStr, QStringLiteral("IE")));
    emitente.IM = Texto(l.rCampo(tcStr, QStringLiteral("IM")));
    // Comes after the emitter's own fields, because from here on rCampo reads inside enderEmit.
    if (!l.rExtrai(2, QStringLiteral("enderEmit")).isEmpty()) {
      pcnCFeCanc::TenderEmit& end = emitente.EnderEmit;
      end.xLgr = Texto(l.rCampo(tcStr, QStringLiteral("xLgr")));
      end.nro = Texto(l.rCampo(tcStr, QStringLiteral("nro")));
      end.xCpl = Texto(l.rCampo(tcStr, QStringLiteral("xCpl")));
      end.xBairro = Texto(l.rCampo(tcStr, QStringLiteral("xBairro")));
      end.xMun = Texto(l.rCampo(tcStr, QStringLiteral("xMun")));
      end.CEP = Inteiro(l.rCampo(tcInt, QStringLiteral("CEP")));
    }
  }

  if (!l.rExtrai(1, QStringLiteral("dest")).isEmpty()) CFeCanc.Dest.CNPJCPF = l.rCampoCNPJCPF();

  // Currency counts ten-thousandths, so a vCFe of 12.50 is held as raw 125000.
  if (!l.rExtrai(1, QStringLiteral("total")).isEmpty())
    CFeCanc.Total.vCFe = Currency::FromDoubleHalfEven(l.rCampo(tcDe2, QStringLiteral("vCFe")).toDouble());

  if (!l.rExtrai(1, QStringLiteral("infAdic")).isEmpty()) {
    // Occurrences count from 1 and the first empty one ends the loop: with two notes, i = 1 and i
    // = 2 add items and i = 3 stops.
    for (int i = 1; !l.rExtrai(2, QStringLiteral("obsFisco"), QString(), i).isEmpty(); ++i) {
      pcnCFeCanc::TobsFiscoCollectionItem& nota = CFeCanc.InfAdic.obsFisco.New();
      nota.xCampo = Texto(l.rAtributo(QStringLiteral("xCampo")));
      nota.xTexto = Texto(l.rCampo(tcStr, QStringLiteral("xTexto")));
    }
  }

  // A cancellation the SAT issued names its own key and the one it cancels.
  if (l.MascaraDe(l.Arquivo).contains(QLatin1String("<nserieSAT>")) && CFeCanc.infCFe.ID.trimmed().isEmpty())
    throw EVOZaDFeException(QStringLiteral("O CF-e de cancelamento lido não traz a sua chave de acesso (atributo Id "
                                           "de infCFe): o arquivo está incompleto ou não é um CF-e."));

  // Not reached when the key check raises, so the signature then stays cleared although the other
  // groups are filled.
  CFeCanc.signature.LerValores(l);
  return true;
}
