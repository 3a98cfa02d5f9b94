/*
 * Builds the station's SAT from its settings: the equipment number picks the implementation, the
 * settings are copied into the three records of the interface, and the object is configured and
 * then started. The settings come from TConfigSATBlo and the emitter from the global Empresa,
 * which must be filled before the call. The object handed back is the instance its class keeps, so
 * a failure while configuring or starting also has to remove it there.
 */
#include "sat/uSatFactory.h"

#include "core/UConstantes.h"
#include "core/UString.h"
#include "sat/uConfigSAT.h"
#include "sat/uSat.h"
#include "sat/uSatIntegrador.h"
#include "sat/uSatVOZa.h"
#include "voza/base/Exception.h"

namespace {
// The base folder of the archive with its trailing separator.
QString BaseComSeparador(const QString& pasta) {
  // An empty folder stays empty, so the archive paths built on it become relative ("CF-e/Env/").
  // "/dados" becomes "/dados/", and a folder already ending in either separator is kept as it is.
  if (pasta.isEmpty() || pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\'))) return pasta;
  return pasta + QLatin1Char('/');
}
}  // namespace

std::shared_ptr<ISat> TSatFactory::GetTSat(QSqlDatabase Conexao) {
  int equipamento = 0;
  try {
    uConfigSAT::TSatConfig& cfg = TConfigSATBlo::GetInstance(Conexao).Sat();
    equipamento = cfg.EquipamentoSAT();
    // Leaves before an instance is made, so a station without SAT needs none of the other
    // settings.
    if (equipamento == 0) return nullptr;
    std::shared_ptr<ISat> sat;
    if (equipamento == 1)
      sat = TSatVOZa::GetInstance();
    else if (equipamento == 2)
      sat = TSatIntegrador::GetInstance();
    else
      throw Exception(QStringLiteral("Equipamento SAT desconhecido: %1.").arg(equipamento));

    TConfigSat c;
    c.Modelo = cfg.Modelo();
    c.ArqLog = cfg.ArqLog();
    c.NomeDLL = cfg.NomeDLL();
    c.CodigoAtivacao = cfg.CodigoAtivacao();
    c.NumeroCaixa = cfg.NumeroCaixa();
    c.TpAmb = cfg.TpAmb();
    c.PaginaDeCodigo = cfg.PaginaDeCodigo();
    c.versaoDadosEnt = cfg.versaoDadosEnt();
    c.Assinatura = cfg.Assinatura();
    c.ChaveAcessoValidador = cfg.ChaveAcessoValidador();
    c.DirInput = cfg.IntegradorInput();
    c.DirOutput = cfg.IntegradorOutput();
    c.CnpjSH = CnpjSoftwareHouse(Empresa.CNPJ, Conexao);
    c.Emitente.CNPJ = Empresa.CNPJ;
    // Pads on the left to 12 digits: "12345" becomes "000000012345", while a longer number such as
    // one of 14 digits passes uncut.
    c.Emitente.IE = PreencherEsquerda(Empresa.IE, QStringLiteral("0"), 12);
    c.Emitente.IM = Empresa.IM;
    c.Emitente.RegTrib = cfg.RegTrib();
    c.Emitente.RegTribIssqn = cfg.RegTribIssqn();
    c.Emitente.RateioIssqn = cfg.IndRateioIssqn();
    c.EhUTF8 = true;
    c.SalvarCFe = c.SalvarCFeCanc = c.SalvarEnvio = c.SepararPorMes = false;
    const QString base = BaseComSeparador(cfg.DiretorioXML());
    c.DirArquivoEnvio = base + QStringLiteral("CF-e/Env/");
    c.DirArquivoAut = base + QStringLiteral("CF-e/Aut/");
    c.DirArquivoCanc = base + QStringLiteral("CF-e/Canc/");

    uConfigSAT::TRede& r = cfg.Rede();
    TConfigRede rede;
    rede.tipoInter = r.tipoInter();
    rede.SSID = r.SSID();
    rede.Criptografia = r.Criptografia();
    rede.codigo = r.codigo();
    rede.Lan.Tipo = r.Lan().Tipo();
    rede.Lan.DNS1 = r.Lan().DNS1();
    rede.Lan.DNS2 = r.Lan().DNS2();
    rede.Lan.GW = r.Lan().GW();
    rede.Lan.IP = r.Lan().IP();
    rede.Lan.Mask = r.Lan().Mask();
    rede.usuario = r.usuario();
    rede.senha = r.senha();
    rede.Proxy.Proxy = r.Proxy().Proxy();
    rede.Proxy.Ip = r.Proxy().Ip();
    rede.Proxy.Porta = r.Proxy().Porta();
    rede.Proxy.Senha = r.Proxy().Senha();
    rede.Proxy.Usuario = r.Proxy().Usuario();

    TConfigImpressao impressao;
    impressao.ImprimeQRCode = true;
    impressao.ImprimeEmUmaLinha = cfg.Impressao().ImprimeEmUmaLinha();

    try {
      sat->SetConfigSat(&c);
      sat->SetConfigRede(&rede);
      sat->SetConfigImpressao(&impressao);
      sat->Iniciar();
    } catch (...) {
      // The class still holds the instance made above; left there, the next GetInstance would hand
      // out an object only partly configured.
      if (equipamento == 1) TSatVOZa::DeleteInstance(); else TSatIntegrador::DeleteInstance();
      throw;
    }
    return sat;
  } catch (const std::exception& e) {
    // Errors from reading the settings, the unknown equipment number and the rethrow above all
    // pass here, so each gets the prefix once.
    throw Exception(QStringLiteral("TSatFactory.GetTSat: ") + MensagemDe(e));
  }
}
