/*
 * Maps each SAT property name to where and how it is stored, and reads and writes it there. Ler
 * and Gravar look the name up in one table, whose row picks the station file or the configuracoes
 * table, the conversion and whether the text is enciphered. Nothing is cached: each call goes to
 * the store again. Proteger and Desproteger depend on the global CodigoSistema, which must hold
 * the same value when a credential is read as when it was written.
 */
#include "shell/UConfigSATArmazenado.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UPastaPrograma.h"
#include "core/UValidadores.h"
#include "shell/UConfig.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilNumeros.h"

#include <QtCore/QDir>

namespace {

enum class TArmazem { Arquivo, Tabela };
// The type decides the conversion in both directions and the default of a property that PadraoSAT
// does not name.
enum class TTipoSAT { Inteiro, Texto, Logico };
struct TPropriedadeSAT {
  const char* Nome;
  // The key under which the value is stored, which can differ from Nome: "CodigoAtivacao" is kept
  // as "Sat_CodAtiv". Changing it makes values already stored unreachable.
  const char* Chave;
  TArmazem Onde;
  TTipoSAT Tipo;
  // Has an effect only on Texto rows, since Ler returns numbers and Booleans before it reaches
  // Desproteger and Gravar enciphers only in its Texto case.
  bool Credencial;
};

// Adding a property takes one row here, plus a line in PadraoSAT when 0, false or empty is not the
// right default.
const TPropriedadeSAT kPropriedadesSAT[] = {
    {"EquipamentoSAT", "Sat_EquipamentoSAT", TArmazem::Arquivo, TTipoSAT::Inteiro, false},
    {"Modelo", "Sat_Modelo", TArmazem::Arquivo, TTipoSAT::Inteiro, false},
    {"ArqLog", "Sat_ArqLog", TArmazem::Arquivo, TTipoSAT::Texto, false},
    {"NomeDLL", "Sat_NomeDll", TArmazem::Arquivo, TTipoSAT::Texto, false},
    {"CodigoAtivacao", "Sat_CodAtiv", TArmazem::Arquivo, TTipoSAT::Texto, true},
    {"NumeroCaixa", "Sat_NumeroCaixa", TArmazem::Arquivo, TTipoSAT::Inteiro, false},
    {"IntegradorInput", "Sat_IntegradorInput", TArmazem::Arquivo, TTipoSAT::Texto, false},
    {"IntegradorOutput", "Sat_IntegradorOutput", TArmazem::Arquivo, TTipoSAT::Texto, false},
    {"TpAmb", "Sat_TpAmb", TArmazem::Tabela, TTipoSAT::Inteiro, false},
    {"RegTrib", "Sat_RegTrib", TArmazem::Tabela, TTipoSAT::Inteiro, false},
    {"RegTribIssqn", "Sat_RegTribIssqn", TArmazem::Tabela, TTipoSAT::Inteiro, false},
    {"IndRateioIssqn", "Sat_IndRateio", TArmazem::Tabela, TTipoSAT::Logico, false},
    {"PaginaDeCodigo", "Sat_PaginaDeCodigo", TArmazem::Tabela, TTipoSAT::Inteiro, false},
    {"versaoDadosEnt", "Sat_versaoDadosEnt", TArmazem::Tabela, TTipoSAT::Texto, false},
    {"Assinatura", "assinatura", TArmazem::Tabela, TTipoSAT::Texto, false},
    {"DiretorioXML", "Sat_DiretorioXML", TArmazem::Tabela, TTipoSAT::Texto, false},
    {"ChaveAcessoValidador", "Sat_ChaveAcessoValidador", TArmazem::Tabela, TTipoSAT::Texto, true},
    {"Rede.tipoInter", "Rede_TipoInter", TArmazem::Arquivo, TTipoSAT::Inteiro, false},
    {"Rede.SSID", "Rede_Ssid", TArmazem::Arquivo, TTipoSAT::Texto, false},
    {"Rede.Criptografia", "Rede_CriptWifi", TArmazem::Arquivo, TTipoSAT::Inteiro, false},
    {"Rede.codigo", "Rede_Codigo", TArmazem::Arquivo, TTipoSAT::Texto, true},
    {"Rede.usuario", "Rede_Usuario", TArmazem::Arquivo, TTipoSAT::Texto, false},
    {"Rede.senha", "Rede_Senha", TArmazem::Arquivo, TTipoSAT::Texto, true},
    {"Lan.Tipo", "Lan_Tipo", TArmazem::Arquivo, TTipoSAT::Inteiro, false},
    {"Lan.IP", "Lan_IP", TArmazem::Arquivo, TTipoSAT::Texto, false},
    {"Lan.Mask", "Lan_Mask", TArmazem::Arquivo, TTipoSAT::Texto, false},
    {"Lan.GW", "Lan_GW", TArmazem::Arquivo, TTipoSAT::Texto, false},
    {"Lan.DNS1", "Lan_DNS1", TArmazem::Arquivo, TTipoSAT::Texto, false},
    {"Lan.DNS2", "Lan_DNS2", TArmazem::Arquivo, TTipoSAT::Texto, false},
    {"Proxy.Proxy", "Proxy_Proxy", TArmazem::Arquivo, TTipoSAT::Inteiro, false},
    {"Proxy.Ip", "Proxy_Ip", TArmazem::Arquivo, TTipoSAT::Texto, false},
    {"Proxy.Porta", "Proxy_Porta", TArmazem::Arquivo, TTipoSAT::Inteiro, false},
    {"Proxy.Usuario", "Proxy_Usuario", TArmazem::Arquivo, TTipoSAT::Texto, false},
    {"Proxy.Senha", "Proxy_Senha", TArmazem::Arquivo, TTipoSAT::Texto, true},
    {"Impressao.ImprimeEmUmaLinha", "Impressao_ImprimeEmUmaLinha", TArmazem::Arquivo, TTipoSAT::Logico, false},
};

// The comparison is case sensitive, so "modelo" raises although "Modelo" exists. Ler and Gravar
// call this first, so an unknown name raises before any store is touched.
const TPropriedadeSAT& PropriedadeSAT(const QString& nome) {
  for (const TPropriedadeSAT& p : kPropriedadesSAT)
    if (nome == QLatin1String(p.Nome)) return p;
  throw Exception(QStringLiteral("Configuração do SAT desconhecida: ") + nome);
}

// The program's folder with one trailing separator.
QString PastaDoProgramaComSeparador() {
  QString p = QDir::toNativeSeparators(PastaDoPrograma());
  if (!p.endsWith(QDir::separator())) p += QDir::separator();
  return p;
}

// Named properties are tested first and the type decides the rest: RegTribIssqn gives 5, while
// RegTrib, also an integer, falls through to 0.
QVariant PadraoSAT(const TPropriedadeSAT& p) {
  const QString nome = QLatin1String(p.Nome);
  if (nome == QLatin1String("Modelo") || nome == QLatin1String("TpAmb")) return 1;
  if (nome == QLatin1String("RegTribIssqn")) return 5;
  if (nome == QLatin1String("ArqLog")) return PastaDoProgramaComSeparador() + QDir::toNativeSeparators(QStringLiteral("Log/Sat.txt"));
  // Places that exist on this system: the SAT vendor's library and the
  // integrator's folders beside the program.
  if (nome == QLatin1String("NomeDLL")) return PastaDoProgramaComSeparador() + QStringLiteral("libsat.so");
  if (nome == QLatin1String("IntegradorInput"))
    return PastaDoProgramaComSeparador() + QDir::toNativeSeparators(QStringLiteral("Integrador/Input/"));
  if (nome == QLatin1String("IntegradorOutput"))
    return PastaDoProgramaComSeparador() + QDir::toNativeSeparators(QStringLiteral("Integrador/Output/"));
  if (nome == QLatin1String("DiretorioXML")) return PastaDoProgramaComSeparador();
  switch (p.Tipo) {
    case TTipoSAT::Inteiro:
      return 0;
    case TTipoSAT::Logico:
      return false;
    case TTipoSAT::Texto:
      break;
  }
  return QString();
}


// Stays in clear in front of the enciphered text, because it is how Desproteger tells a protected
// value from one stored in clear. Changing it would make protected values already stored come back
// as raw text.
const QString kMarcaProtegido = QStringLiteral("{TARV}");

}  // namespace

// The hexadecimal step leaves the cipher only the characters 0-9 and A-F, whatever the text holds:
// "abc" becomes 616263 and "ç" becomes C3A7. An empty value stays empty, without the marker, so an
// unset credential is still seen as empty.
QString TConfigSATArmazenado::Proteger(const QString& valor) {
  if (valor.isEmpty()) return valor;
  return kMarcaProtegido +
         UValidadores::Criptografar(QString::fromLatin1(valor.toUtf8().toHex().toUpper()), CodigoSistema, 1);
}

// Undoes Proteger in reverse order: cuts the marker, deciphers, turns the hexadecimal back into
// bytes and reads them as UTF-8. With another CodigoSistema the result is not the original text.
QString TConfigSATArmazenado::Desproteger(const QString& guardado) {
  if (!guardado.startsWith(kMarcaProtegido)) return guardado;  // still in clear
  const QString hex = UValidadores::Descriptografar(guardado.mid(kMarcaProtegido.size()), CodigoSistema, 1);
  return QString::fromUtf8(QByteArray::fromHex(hex.toLatin1()));
}

QVariant TConfigSATArmazenado::Ler(const QString& propriedade) {
  const TPropriedadeSAT& p = PropriedadeSAT(propriedade);
  // Worked out before the read because both stores need it: the station file takes it as the
  // answer for a missing key, the table branch returns it itself.
  const QVariant padrao = PadraoSAT(p);
  const QString chave = QLatin1String(p.Chave);
  QString texto;
  if (p.Onde == TArmazem::Arquivo) {
    TBaseConfig ini;
    if (p.Tipo == TTipoSAT::Inteiro) return ini.LerInteiro(QStringLiteral("sat"), chave, padrao.toInt());
    if (p.Tipo == TTipoSAT::Logico) return ini.LerBoolean(QStringLiteral("sat"), chave, padrao.toBool());
    texto = ini.LerValor(QStringLiteral("sat"), chave, padrao).toString();
  } else {
    const QVariant v = GetConfig(QStringLiteral("sat"), chave, QVariant(), fConexao);
    // Tells a missing row from an empty text: the null variant passed as GetConfig's default comes
    // back, and the property's own default is returned with its type.
    if (v.isNull()) return padrao;
    texto = v.toString();
    if (p.Tipo == TTipoSAT::Inteiro) return TextoParaInteiroDef(texto, padrao.toInt());
    if (p.Tipo == TTipoSAT::Logico) {
      try {
        return TBaseConfig::TextoParaBoolean(texto);
      } catch (const std::exception&) {
        // A text that is not a Boolean reads as the default instead of raising, so one bad row
        // does not stop a settings screen from loading.
        return padrao;
      }
    }
  }
  // Only Texto properties get here. A default or a value without the marker passes through
  // Desproteger unchanged.
  return p.Credencial ? Desproteger(texto) : texto;
}

void TConfigSATArmazenado::Gravar(const QString& propriedade, const QVariant& valor) {
  const TPropriedadeSAT& p = PropriedadeSAT(propriedade);
  QString texto;
  switch (p.Tipo) {
    case TTipoSAT::Inteiro:
      // The property's type rules, not the variant's: the text "7" is stored as 7, and a text that
      // is not a number as 0.
      texto = QString::number(valor.toInt());
      break;
    case TTipoSAT::Logico:
      texto = TBaseConfig::BooleanParaTexto(valor.toBool());
      break;
    case TTipoSAT::Texto:
      texto = p.Credencial ? Proteger(valor.toString()) : valor.toString();
      break;
  }
  if (p.Onde == TArmazem::Arquivo) {
    TBaseConfig ini;
    ini.GravarValor(QStringLiteral("sat"), QLatin1String(p.Chave), texto);
  } else {
    SetConfig(QStringLiteral("sat"), QLatin1String(p.Chave), texto, true, fConexao);
  }
}

