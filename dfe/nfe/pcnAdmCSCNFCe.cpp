// pcnAdmCSCNFCe: the CSC administration request and its answer.
#include "dfe/nfe/pcnAdmCSCNFCe.h"

#include <QtCore/QDateTime>

#include <exception>

namespace {

const QString kNamespaceAdmCSC = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

}  // namespace

bool TAdmCSCNFCe::GerarXML() {
  TGerador& g = Gerador;
  g.ArquivoFormatoXML.clear();
  g.ListaDeAlertas.clear();
  g.wGrupo(QStringLiteral("admCscNFCe xmlns=\"") + kNamespaceAdmCSC + QStringLiteral("\" versao=\"") + Versao +
           QLatin1Char('"'));
  g.wCampo(tcStr, QStringLiteral("AP03"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(tpAmb),
           QStringLiteral("Identificação do Ambiente"));
  g.wCampo(tcStr, QStringLiteral("AP04"), QStringLiteral("indOp"), 1, 1, 1, IndOperacaoToStr(indOP),
           QStringLiteral("Indicador de Operação"));
  g.wCampo(tcStr, QStringLiteral("AP05"), QStringLiteral("raizCNPJ"), 8, 8, 1, raizCNPJ,
           QStringLiteral("Raiz do CNPJ"));
  if (indOP == ioRevogaCSC) {
    g.wGrupo(QStringLiteral("dadosCsc"));
    g.wCampo(tcStr, QStringLiteral("AP07"), QStringLiteral("idCsc"), 6, 6, 1,
             QString::number(idCsc).rightJustified(6, QLatin1Char('0')), QStringLiteral("Identificador do CSC"));
    g.wCampo(tcStr, QStringLiteral("AP08"), QStringLiteral("codigoCsc"), 16, 16, 1, codigoCsc,
             QStringLiteral("Código do CSC"));
    g.wGrupo(QStringLiteral("/dadosCsc"));
  }
  g.wGrupo(QStringLiteral("/admCscNFCe"));
  return g.ListaDeAlertas.isEmpty();
}

QString TAdmCSCNFCe::ObterNomeArquivo() const {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("-ped-csc.xml");
}

bool TRetAdmCSCNFCe::LerXml() {
  try {
    TLeitor& l = Leitor;
    l.Grupo = l.Arquivo;
    if (l.rExtrai(1, QStringLiteral("retAdmCscNFCe")).isEmpty()) return false;
    bool ok = false;
    versao = l.rAtributo(QStringLiteral("versao=")).toString();
    tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
    indOP = StrToIndOperacao(ok, l.rCampo(tcStr, QStringLiteral("indOp")).toString());
    cStat = l.rCampo(tcInt, QStringLiteral("cStat")).toInt();
    xMotivo = l.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
    for (int n = 1;; ++n) {
      if (l.rExtrai(2, QStringLiteral("dadosCsc"), QString(), n).isEmpty()) break;
      TRetdadosCscCollectionItem& i = dadosCsc.New();
      i.idCsc = l.rCampo(tcInt, QStringLiteral("idCsc")).toInt();
      i.codigoCsc = l.rCampo(tcStr, QStringLiteral("codigoCsc")).toString();
    }
    if (dadosCsc.Count() == 0) dadosCsc.New();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
