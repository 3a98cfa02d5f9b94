#include "documents/uEmissorVOZaNFe.h"

#include "documents/uEmissorComum.h"
#include "documents/uEnviosNFe.h"
#include "documents/uEmissorUniNFe.h"
#include "documents/uEmissorVOZaMonitor.h"

#include "core/uDTL.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/VOZaNFeConsulta.h"
#include "dfe/nfe/VOZaNFeEnvEvento.h"
#include "dfe/nfe/VOZaNFeInutilizacao.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/VOZaNFeRecepcao.h"
#include "dfe/nfe/VOZaNFeRetRecepcao.h"
#include "dfe/nfe/VOZaNFeStatusServico.h"
#include "dfe/nfe/VOZaNFeWebServices.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <algorithm>

using EmissorComum::FalhaInteira;

TEmissorNFe& TEmissorVOZaNFe::GetInstance(uEmissorNFe::TTipoVendaXML TipoVenda, QSqlDatabase Conector, uEmissorNFe::TTipoOperacao TipoOperacao) {
  if (!Instancia()) Instancia() = new TEmissorVOZaNFe();
  TEmissorNFe& e = *Instancia();
  if (TipoOperacao != uEmissorNFe::toEnvioEmail)
    EmissorComum::ChecarPastasWebService(
        Conector, {QStringLiteral("Informe a pasta para armazenar as NFe enviadas."),
                   QStringLiteral("Informe a pasta dos schemas da NFe."),
                   QString::fromUtf8("Selecione o caminho do certificado em Manutenção >> Configurações >> NF-e"),
                   QString::fromUtf8("Selecione um certificado em Manutenção >> Configurações >> NF-e")});
  static_cast<TEmissorVOZaNFe&>(e).Configurar(TipoVenda, Conector, TipoOperacao);
  return e;
}

namespace {

// The key of a 539 refusal ("Duplicidade de NF-e, com diferença na Chave de
// Acesso [chNFe: ...]"): the 44 digits the text names, empty when none.
QString ChaveDaDuplicidade(const QString& xMotivo) {
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d{44})")).match(xMotivo);
  return m.hasMatch() ? m.captured(1) : QString();
}

// The whole text to the error log; the user sees its first line, the
// component's Portuguese reason (the transport's detail follows it).
QString PrimeiraLinhaNoLog(const QString& texto) {
  GravarLogErro(QStringLiteral("TEmissorNFe: ") + texto);
  const QString primeira = texto.section(QLatin1Char('\n'), 0, 0).trimmed();
  return primeira.isEmpty() ? QStringLiteral("Falha na comunicação com a Sefaz.") : primeira;
}

TReturnBoolean Resultado(bool autorizada, const QString& mensagem) {
  TReturnBoolean r;
  r.Value = autorizada;
  r.HasError = !autorizada;
  r.Mensage = autorizada ? QString() : mensagem;
  return r;
}

}  // namespace

int TEmissorVOZaNFe::SituacaoDaChave(const QString& chave, QString& motivo, bool* digestDiferente) {
  TVOZaNFe& nfe = GetVOZaNFe();
  TNFeConsulta& consulta = nfe.WebServices().Consulta();
  consulta.SetNFeChave(chave);
  if (digestDiferente) *digestDiferente = false;
  try {
    consulta.Executar();
  } catch (const std::exception& e) {
    motivo = MensagemDe(e);
    // The authority answered with the protocol of another text under this
    // key: a readable answer, which the books must not take.
    if (digestDiferente && consulta.cStat > 0 && motivo.contains(QLatin1String("DigestValue"))) {
      *digestDiferente = true;
      return consulta.cStat;
    }
    return -1;
  }
  motivo = consulta.Msg;
  if (consulta.SemResposta() || consulta.cStat <= 0) return -1;
  return consulta.cStat;
}

TEmissorVOZaNFe::TConsultaEnvio TEmissorVOZaNFe::ConsultarEnvio(const TEnvioNFe& envio, int& situacao,
                                                                QString& motivo, bool emitirMovimentacao,
                                                                bool* resolvidaAqui, bool outroTexto) {
  TVOZaNFe& nfe = GetVOZaNFe();
  situacao = -1;
  if (resolvidaAqui) *resolvidaAqui = false;
  // The protocol falls on the signed text that was posted, as it was
  // recorded before the post, never on the document the movement makes now
  // (it may have been edited since): the books keep what the authority holds.
  nfe.NotasFiscais().Clear();
  if (envio.XML.isEmpty() || !nfe.NotasFiscais().LoadFromString(envio.XML, false) ||
      nfe.NotasFiscais().Items(0).NumID() != envio.Chave) {
    nfe.NotasFiscais().Clear();
    return TConsultaEnvio::SemDocumento;
  }
  bool digestDiferente = false;
  situacao = SituacaoDaChave(envio.Chave, motivo, &digestDiferente);
  TEnviosNFe envios(Conector());
  if (digestDiferente && outroTexto) {
    // The authority holds another text of this key: one posted under it
    // before (the key went again after it was found absent) is asked for
    // with that text, which the books then keep.
    const QString outro = envios.TextoDoDigest(envio.Chave, nfe.WebServices().Consulta().protNFe().digVal);
    if (!outro.isEmpty() && outro != envio.XML) {
      TEnvioNFe comOutro = envio;
      comOutro.XML = outro;
      const TConsultaEnvio r = ConsultarEnvio(comOutro, situacao, motivo, emitirMovimentacao, resolvidaAqui, false);
      if (r == TConsultaEnvio::Autorizada) envios.GuardarTextoAutorizado(envio.Chave, outro);
      return r;
    }
  }
  if (digestDiferente) {
    motivo = QStringLiteral("o protocolo da SEFAZ é de outro texto desta chave (o DigestValue não confere com o "
                            "documento enviado)");
    return TConsultaEnvio::Outra;
  }
  TConsultaEnvio resultado = TConsultaEnvio::SemResposta;
  QChar guardar;
  if (situacao > 0 && nfe.NotasFiscais().Count() > 0 && nfe.NotasFiscais().Items(0).Confirmada()) {
    // Taken only as the signed text the authority holds, its protocol on it.
    const QString falha = EmissorComum::FalhaDoProcessado(nfe.NotasFiscais().Items(0).XMLOriginal(), envio.Chave,
                                                          nfe.SSL(), TEnviosNFe::Digest(envio.XML));
    if (!falha.isEmpty()) {
      // Nothing is settled: the whole message is said as it is.
      situacao = -1;
      motivo = EmissorComum::AutorizadaSemDocumentoValido(envio.Chave, falha);
      return TConsultaEnvio::JaResolvida;
    }
    resultado = TConsultaEnvio::Autorizada;
    guardar = u'A';
  } else if (situacao == 217) {
    resultado = TConsultaEnvio::Ausente;
    guardar = u'N';
  } else if (EmissorComum::ConsultaSemSituacao(situacao)) {
    // The authority did not say what it holds (too many queries, or the
    // key is not its own to answer): the key's fate stays unknown.
    resultado = TConsultaEnvio::Outra;
  } else if (situacao >= 0) {
    resultado = TConsultaEnvio::Outra;
    guardar = u'R';
  }
  if (guardar.isNull()) return resultado;
  if (envio.Situacao != u'P') {
    // A key settled before and asked for again (its number sent anew): the
    // query's finding replaces what was recorded.
    envios.Resolver(envio.Chave, guardar);
    if (resolvidaAqui) *resolvidaAqui = true;
    return resultado;
  }
  // The record is settled only while the key is still pending: another
  // station (or this one's start-up query) may have settled it since it was
  // read, and then what it stored stands.  The same finding is no conflict.
  const bool aqui =
      envios.ResolverPendente(envio.Chave, guardar, emitirMovimentacao && guardar == u'A', envio.Enviado);
  if (resolvidaAqui) *resolvidaAqui = aqui;
  if (!aqui) {
    // Settled first elsewhere, or posted again since it was read (the new
    // post's answer settles it then): what is stored stands, and only a
    // different finding is said.
    const QChar guardada = envios.Situacao(envio.Chave);
    if (guardada != guardar) {
      situacao = -1;
      motivo = guardada == u'P'
                   ? QStringLiteral("A chave %1 foi enviada de novo enquanto era consultada: a resposta desse envio "
                                    "dirá o que a SEFAZ tem.")
                         .arg(envio.Chave)
                   : QStringLiteral("A chave %1 foi resolvida por outra estação enquanto era consultada (registrada "
                                    "como %2).")
                         .arg(envio.Chave, guardada.isNull() ? QStringLiteral("?") : QString(guardada));
      return TConsultaEnvio::JaResolvida;
    }
  }
  return resultado;
}

namespace {

QString SemDocumentoGuardado(const QString& chave) {
  return QStringLiteral("O documento enviado com a chave %1 não foi guardado; consulte a chave na SEFAZ antes de "
                        "continuar.")
      .arg(chave);
}

}  // namespace

bool TEmissorVOZaNFe::TomarChaveAnterior(const TEnvioNFe& envio, QString& mensagem) {
  TVOZaNFe& nfe = GetVOZaNFe();
  const QString atual = nfe.NotasFiscais().Items(0).NumID();
  int situacao = -1;
  QString motivo;
  const TConsultaEnvio consulta = ConsultarEnvio(envio, situacao, motivo);
  if (consulta == TConsultaEnvio::Autorizada) {
    // The movement of the number takes the key the authority holds.
    if (envio.Chave != atual) TEnviosNFe(Conector()).TrocarChaveMovimentacao(atual, envio.Chave);
    return true;
  }
  // The component holds the text posted before: the document of this
  // attempt comes back from its file (a copy of the name: reading clears it).
  const QString arquivo = ArquivoXMLAtual();
  if (!arquivo.isEmpty()) LerArquivoXML(arquivo);
  mensagem = MensagemDaConsulta(consulta, envio.Chave, situacao, motivo);
  return false;
}

QString TEmissorVOZaNFe::MensagemDaConsulta(TConsultaEnvio consulta, const QString& chave, int situacao,
                                            const QString& motivo) {
  switch (consulta) {
    case TConsultaEnvio::Autorizada:
    case TConsultaEnvio::Ausente: return QString();
    case TConsultaEnvio::SemDocumento: return SemDocumentoGuardado(chave);
    case TConsultaEnvio::SemResposta:
      return QStringLiteral("Sem resposta da SEFAZ à consulta da chave %1, enviada antes sem resposta: nada foi "
                            "enviado de novo. Tente outra vez em alguns minutos.")
                 .arg(chave) +
             (motivo.trimmed().isEmpty() ? QString() : QStringLiteral("\r") + PrimeiraLinhaNoLog(motivo));
    case TConsultaEnvio::JaResolvida: return motivo + QStringLiteral(" Nada foi enviado de novo: tente outra vez.");
    default: return EmissorComum::SituacaoSemAutorizacao(chave, situacao, motivo);
  }
}

QStringList TEmissorVOZaNFe::ResolverEnviosSemResposta(QSqlDatabase Conector, const QString& CNPJ) {
  QStringList linhas;
  TRoteiroConsulta roteiro;
  roteiro.Emissor = [Conector](uEmissorNFe::TTipoVendaXML tipo) {
    return dynamic_cast<TEmissorVOZaNFe*>(&TEmissorNFeFactory::GetEmissorNFe(tipo, Conector, uEmissorNFe::toEmissao));
  };
  roteiro.Linha = [&linhas](const QString& linha) { linhas << linha; };
  roteiro.Log = [](const QString& texto) { GravarLogErro(QStringLiteral("TEmissorNFe: ") + texto); };
  ResolverEnvios(Conector, TEnviosNFe(Conector).SemResposta(SomenteNumeros(CNPJ)), roteiro);
  return linhas;
}

namespace {

QString RestoPendente(qsizetype resto) {
  return resto > 1 ? QStringLiteral("as %1 notas restantes continuam pendentes e serão consultadas de novo antes de "
                                    "qualquer envio.")
                         .arg(resto)
                   : QStringLiteral("a nota restante continua pendente e será consultada de novo antes de qualquer "
                                    "envio.");
}

}  // namespace

void TEmissorVOZaNFe::ResolverEnvios(QSqlDatabase Conector, const QList<TEnvioNFe>& pendentes,
                                     const TRoteiroConsulta& roteiro) {
  auto linha = [&roteiro](const QString& l) {
    if (roteiro.Linha) roteiro.Linha(l);
  };
  TEnviosNFe envios(Conector);
  bool consultou = false;
  for (qsizetype i = 0; i < pendentes.size(); ++i) {
    if (roteiro.Parar && roteiro.Parar()) return;
    const TEnvioNFe& envio = pendentes[i];
    // Settled meanwhile by a sale of this number or by another station.
    if (!envios.AguardaResposta(envio.Chave)) continue;
    if (consultou && roteiro.Esgotado && roteiro.Esgotado()) {
      linha(QStringLiteral("A consulta das notas enviadas sem resposta parou no seu limite de tempo: ") +
            RestoPendente(pendentes.size() - i));
      return;
    }
    const uEmissorNFe::TTipoVendaXML tipo = envio.Modelo == 65 ? uEmissorNFe::toNFCe : uEmissorNFe::toNFe;
    const QString documento = envio.Modelo == 65 ? QStringLiteral("NFC-e") : QStringLiteral("NF-e");
    TEmissorVOZaNFe* emissor = nullptr;
    try {
      emissor = roteiro.Emissor ? roteiro.Emissor(tipo) : nullptr;
    } catch (const std::exception& e) {
      linha(QStringLiteral("As notas enviadas sem resposta não foram consultadas na SEFAZ: ") + MensagemDe(e));
      return;
    }
    // Another emitter holds the documents now: only the web services' can ask.
    if (!emissor) return;
    int situacao = -1;
    QString motivo;
    bool aqui = false;
    consultou = true;
    switch (emissor->ConsultarEnvio(envio, situacao, motivo, true, &aqui)) {
      case TConsultaEnvio::Autorizada: {
        // Stored by whoever settled the key: the movement was emitted with it.
        if (aqui) emissor->GravarXML();
        // An older text of the key authorised: what was changed in the last
        // one sent is not in the note, and the fields are named, as when
        // the note is emitted.
        TNotasFiscais& notas = emissor->GetVOZaNFe().NotasFiscais();
        const QString aviso =
            notas.Count() > 0 ? EmissorComum::AvisoDeOutroTexto(notas.Items(0).XMLOriginal(), envio.XML) : QString();
        linha(QStringLiteral("%1 %2, enviada sem resposta, está autorizada na SEFAZ.").arg(documento, envio.Chave) +
              (aviso.isEmpty() ? QString() : QLatin1Char(' ') + aviso));
        break;
      }
      case TConsultaEnvio::Ausente:
        linha(QStringLiteral("%1 %2, enviada sem resposta, não consta na SEFAZ: será enviada de novo quando a nota "
                             "for emitida.")
                  .arg(documento, envio.Chave));
        break;
      case TConsultaEnvio::SemResposta: {
        // The authority does not answer: the rest is not asked now (each
        // would wait its whole time-out), one line says so, and every one of
        // them is asked again before anything is sent.  Told to stop, the
        // query was abandoned: nothing is said.
        if (roteiro.Parar && roteiro.Parar()) return;
        const QString primeira = motivo.section(QLatin1Char('\n'), 0, 0).trimmed();
        if (!motivo.trimmed().isEmpty() && roteiro.Log) roteiro.Log(motivo);
        linha((pendentes.size() - i > 1
                   ? QStringLiteral("A SEFAZ não respondeu à consulta das %1 notas enviadas sem resposta: elas "
                                    "continuam pendentes e serão consultadas de novo antes de qualquer envio.")
                         .arg(pendentes.size() - i)
                   : QStringLiteral("%1 %2, enviada sem resposta: a SEFAZ não respondeu à consulta; ela será "
                                    "consultada de novo antes de qualquer envio.")
                         .arg(documento, envio.Chave)) +
              (primeira.isEmpty() ? QString() : QStringLiteral(" ") + primeira));
        return;
      }
      case TConsultaEnvio::JaResolvida: linha(motivo); break;
      case TConsultaEnvio::SemDocumento: linha(SemDocumentoGuardado(envio.Chave)); break;
      case TConsultaEnvio::Outra: linha(EmissorComum::SituacaoSemAutorizacao(envio.Chave, situacao, motivo)); break;
    }
  }
}

std::unique_ptr<TEmissorVOZaNFe> TEmissorVOZaNFe::CopiaParaConsulta(TEmissorVOZaNFe& modelo,
                                                                   uEmissorNFe::TTipoVendaXML TipoVenda,
                                                                   QSqlDatabase Conector) {
  std::unique_ptr<TEmissorVOZaNFe> e(new TEmissorVOZaNFe());
  TVOZaNFe& nfe = e->GetVOZaNFe();
  // The status window is a widget of the window's thread.
  nfe.OnStatusChange = nullptr;
  e->Configurar(TipoVenda, Conector, uEmissorNFe::toEmissao);
  // What the shared one holds beyond the settings (where the authority is,
  // whom to trust) comes with a copy of its configuration.
  TVOZaNFe& origem = modelo.GetVOZaNFe();
  nfe.Configuracoes().Assign(origem.Configuracoes());
  nfe.SSL().SetArquivoCA(origem.SSL().ArquivoCA());
  nfe.SSL().SetArquivoCAServidor(origem.SSL().ArquivoCAServidor());
  return e;
}

void TEmissorVOZaNFe::UsarConexao(QSqlDatabase Conector) { TrocarConector(Conector); }

void TEmissorVOZaNFe::AbortarEnvio() { GetVOZaNFe().SSL().Abortar(); }

TReturnBoolean TEmissorVOZaNFe::Enviar(int ALote, bool Imprimir, bool Sincrono) {
  TReturnBoolean r;
  r.Mensage = QStringLiteral("Erro desconhecido");
  TVOZaNFe& nfe = GetVOZaNFe();
  fSemResposta = false;
  fNumeroTomado = false;
  fAvisoAutorizado.clear();
  if (ALote <= 0) {
    r.Mensage = QString::fromUtf8("Informe o número do lote.");
    return r;
  }
  if (nfe.NotasFiscais().Count() == 0) {
    r.Mensage = QString::fromUtf8("Adicione no mínimo uma NF-e");
    return r;
  }
  const QString uf = nfe.Configuracoes().WebServices().UF();
  fUltimoSincrono = Sincrono && uf != QLatin1String("SP") && uf != QLatin1String("GO") && uf != QLatin1String("BA");

  // What this number was posted as without an answer (or was authorised
  // as) is asked for first, key by key: one the authority holds is taken,
  // and the number is never posted under another key.
  const TNumeroNFe numero = NumeroDaNota(nfe.NotasFiscais().Items(0));
  TEnviosNFe envios(Conector());
  const QString chaveAtual = nfe.NotasFiscais().Items(0).NumID();
  // The document of this attempt: a key found authorised with another one
  // (sent before without an answer, changed since) is kept as the
  // authority has it, and the user is told that the change is not in it.
  const QString xmlDaTentativa = nfe.NotasFiscais().Items(0).XMLOriginal();
  const auto autorizada = [this, &nfe, &xmlDaTentativa]() {
    if (nfe.NotasFiscais().Count() > 0)
      fAvisoAutorizado = EmissorComum::AvisoDeOutroTexto(nfe.NotasFiscais().Items(0).XMLOriginal(), xmlDaTentativa);
    return Resultado(true, QString());
  };
  // The key authorised first, then those of unknown fate, then this one.
  QList<TEnvioNFe> doNumero = envios.DoNumero(numero);
  std::stable_sort(doNumero.begin(), doNumero.end(), [](const TEnvioNFe& a, const TEnvioNFe& b) {
    auto ordem = [](QChar s) { return s == u'A' ? 0 : s == u'P' ? 1 : 2; };
    return ordem(a.Situacao) < ordem(b.Situacao);
  });
  for (const TEnvioNFe& anterior : doNumero) {
    // The very key about to go, posted before, is asked for too: one key is
    // never posted twice without a query between the posts.
    if (anterior.Situacao != u'P' && anterior.Situacao != u'A' && anterior.Chave != chaveAtual) continue;
    QString mensagem;
    if (TomarChaveAnterior(anterior, mensagem)) return autorizada();
    if (!mensagem.isEmpty()) {
      fSemResposta = true;
      return Resultado(false, mensagem);
    }
  }

  // Recorded, and committed, before the post: from then on the document may
  // be at the authority.
  NotaFiscal& nota = nfe.NotasFiscais().Items(0);
  nota.EnvioSemResposta = false;  // the record above has asked for it already
  nota.Assinar();
  const QString chave = nota.NumID();
  envios.RegistrarEnvio(chave, numero, nota.XMLAssinado());
  QString falha;
  try {
    if (nfe.Enviar(ALote, Imprimir, fUltimoSincrono, false) && nfe.NotasFiscais().Items(0).Confirmada()) {
      // Taken only as the signed text posted, the authority's protocol on
      // it; else the key stays to be asked for.
      const QString invalido = EmissorComum::FalhaDoProcessado(nfe.NotasFiscais().Items(0).XMLOriginal(), chave,
                                                               nfe.SSL(), TEnviosNFe::Digest(envios.Texto(chave)));
      if (!invalido.isEmpty()) {
        fSemResposta = true;
        return Resultado(false, EmissorComum::AutorizadaSemDocumentoValido(chave, invalido));
      }
      envios.Resolver(chave, u'A');
      return Resultado(true, QString());
    }
  } catch (const EVOZaNFeSemResposta& e) {
    // Kept as sent: the next attempt asks for the key first.
    fSemResposta = true;
    return Resultado(false, PrimeiraLinhaNoLog(e.Message()));
  } catch (const std::exception& e) {
    // Nothing posted, or an answer read that speaks of the document (a
    // refusal comes this way).
    falha = PrimeiraLinhaNoLog(MensagemDe(e));
  }
  const TNFeRecepcao& envio = nfe.WebServices().Enviar();
  auto foi = [&nfe](int c) { return nfe.WebServices().Enviar().cStat == c || nfe.WebServices().Retorno().cStat == c; };
  // (Only an answer read speaks of the document: a failure before the post
  // leaves the codes of no answer.)
  const int cStat = foi(539) ? 539 : foi(204) ? 204 : envio.cStat;
  QString motivo = !falha.isEmpty() ? falha : envio.xMotivo;
  if (motivo.isEmpty()) motivo = nfe.WebServices().Retorno().xMotivo;
  if (cStat == 204) {
    // The authority holds this very key: its protocol comes with the query.
    TEnvioNFe mesma{chave, u'P', nota.XMLAssinado()};
    QString mensagem;
    if (TomarChaveAnterior(mesma, mensagem)) return autorizada();
    fSemResposta = !mensagem.isEmpty() && !mensagem.contains(QLatin1String("situação"));
    return Resultado(false, mensagem.isEmpty() ? motivo : mensagem);
  }
  // A 539 says that the authority holds this number under another key: the
  // number is taken whatever comes of this key, and never goes back.
  envios.Resolver(chave, cStat == 539 ? u'D' : u'R');
  if (cStat == 539) {
    // The number is authorised under another key: taken when that key is one
    // this number was sent under, else nothing more is sent.
    const QString outra = ChaveDaDuplicidade(envio.xMotivo + QLatin1Char(' ') + nfe.WebServices().Retorno().xMotivo);
    for (const TEnvioNFe& anterior : envios.DoNumero(numero)) {
      if (outra.isEmpty() || anterior.Chave != outra) continue;
      QString mensagem;
      if (TomarChaveAnterior(anterior, mensagem)) return autorizada();
      return Resultado(false, mensagem.isEmpty() ? motivo : mensagem);
    }
    fNumeroTomado = true;
    const QString outraTexto = outra.isEmpty() ? QStringLiteral("que a SEFAZ não informou") : outra;
    return Resultado(false, QStringLiteral("A SEFAZ já tem o número %1 da série %2 autorizado com outra chave (%3); "
                                           "esta nota tem a chave %4. O número %1 fica usado e não precisa ser "
                                           "inutilizado: a próxima nota usa o número seguinte. Nada foi enviado de "
                                           "novo.\r")
                                    .arg(numero.NNF)
                                    .arg(numero.Serie)
                                    .arg(outraTexto, chave) +
                                motivo);
  }
  return Resultado(false, motivo);
}

bool TEmissorVOZaNFe::DuplicidadeNFe() {
  // A duplicate is asked for by key inside Enviar, whose result says what
  // the authority holds: nothing is left for the caller to ask.
  return false;
}

TReturnBoolean TEmissorVOZaNFe::VerificarNFe() {
  TVOZaNFe& nfe = GetVOZaNFe();
  fAvisoAutorizado.clear();
  if (nfe.NotasFiscais().Count() != 1) return Resultado(false, QStringLiteral("Informe uma NFe para verificar"));
  const QString chave = nfe.NotasFiscais().Items(0).NumID();
  const QString carregado = nfe.NotasFiscais().Items(0).XMLOriginal();
  TEnviosNFe envios(Conector());
  // Asked for with the text posted under the key, never with the note loaded
  // now (it may have been built again since): the protocol falls on the
  // posted text whose digest it gives, which alone is kept with it.  A key
  // never posted from here is asked for with the note loaded.
  const QString registrado = envios.Texto(chave);
  TEnvioNFe envio{chave, envios.Situacao(chave), registrado.isEmpty() ? carregado : registrado};
  int situacao = -1;
  QString motivo;
  TConsultaEnvio consulta = ConsultarEnvio(envio, situacao, motivo);
  const TNFeConsulta& resposta = nfe.WebServices().Consulta();
  const QString digVal = resposta.protNFe().digVal.trimmed();
  if (consulta == TConsultaEnvio::Outra && envio.XML != carregado && !digVal.isEmpty() &&
      TEnviosNFe::Digest(carregado).compare(digVal, Qt::CaseInsensitive) == 0) {
    // No text posted is the one authorised, the note loaded is.
    envio.XML = carregado;
    consulta = ConsultarEnvio(envio, situacao, motivo, false, nullptr, false);
    if (consulta == TConsultaEnvio::Autorizada && !registrado.isEmpty()) envios.GuardarTextoAutorizado(chave, carregado);
  }
  if (consulta == TConsultaEnvio::Autorizada) {
    fSemResposta = false;
    fAvisoAutorizado = EmissorComum::AvisoDeOutroTexto(nfe.NotasFiscais().Items(0).XMLOriginal(), carregado);
    return Resultado(true, QString());
  }
  // The component held a text posted under the key: the note loaded comes back.
  nfe.NotasFiscais().Clear();
  nfe.NotasFiscais().LoadFromString(carregado, false);
  TReturnBoolean r = Resultado(false, MensagemDaConsulta(consulta, chave, situacao, motivo));
  if (consulta == TConsultaEnvio::Ausente) {
    // Not at the authority: no error, the key settled so.
    fSemResposta = false;
    r.HasError = false;
    r.Mensage = motivo;
    return r;
  }
  if (envios.AguardaResposta(chave)) fSemResposta = true;
  if (consulta != TConsultaEnvio::SemResposta && consulta != TConsultaEnvio::SemDocumento &&
      resposta.NFeChave() == chave && TVOZaNFe::CstatConfirmada(resposta.cStat) && !resposta.Protocolo.isEmpty() &&
      nfe.NotasFiscais().Count() == 1) {
    // The authority authorised the key, but no text at hand is the one it
    // holds: nothing is taken as authorised (an error) and the key stays as
    // it was; Value says that the key is authorised, and the note carries
    // the protocol's number, all that a cancel needs.
    r.Value = true;
    if (consulta == TConsultaEnvio::Outra) r.Mensage = EmissorComum::AutorizadaSemDocumentoValido(chave, motivo);
    nfe.NotasFiscais().Items(0).NFe().procNFe.nProt = resposta.Protocolo;
  }
  return r;
}

namespace {

bool EventoRegistrado(int cStat, bool aceita155) { return cStat == 135 || cStat == 136 || (aceita155 && cStat == 155); }

// The code of an event kind as the record keeps it.
int CodigoEvento(TpcnTpEvento tipo) { return TpEventoToStr(tipo).toInt(); }

// The processed event as a document of its own.
QString ProcEvento(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty() || t.startsWith(QLatin1String("<procEventoNFe"))) return t;
  return QStringLiteral("<procEventoNFe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">") + t +
         QStringLiteral("</procEventoNFe>");
}

}  // namespace

int TEmissorVOZaNFe::EventoNaSefaz(const QString& chave, TpcnTpEvento tipo, int seq, bool aceita155, QString& motivo) {
  TVOZaNFe& nfe = GetVOZaNFe();
  TNFeConsulta& consulta = nfe.WebServices().Consulta();
  try {
    consulta.SetNFeChave(chave);
    // Only the events are read: the digest of the note is not in question.
    EmissorComum::TDigestDesligado semDigest(nfe.Configuracoes().Geral());
    consulta.Executar();
  } catch (const std::exception& e) {
    motivo = MensagemDe(e);
    if (consulta.SemResposta() || consulta.cStat <= 0) return -1;
  }
  if (consulta.SemResposta() || consulta.cStat <= 0 || EmissorComum::ConsultaSemSituacao(consulta.cStat)) {
    if (motivo.isEmpty()) motivo = consulta.Msg;
    return -1;
  }
  motivo = consulta.XMotivo.isEmpty() ? consulta.Msg : consulta.XMotivo;
  for (int i = 0; i < consulta.procEventoNFe().Count(); ++i) {
    const TRetEventoNFe& proc = consulta.procEventoNFe().Items(i).RetEventoNFe;
    for (int j = 0; j < proc.retEvento.Count(); ++j) {
      const pcnEventoNFe::TRetInfEvento& ri = proc.retEvento[j].RetInfEvento;
      if (ri.tpEvento != tipo || ri.nSeqEvento != seq || ri.chNFe != chave || !EventoRegistrado(ri.cStat, aceita155))
        continue;
      // Taken as the answer of the event: what the authority holds is what
      // is stored, its text included.
      TRetEventoNFe& retorno = nfe.WebServices().EnvEvento().EventoRetorno();
      retorno.retEvento.Clear();
      pcnEventoNFe::TRetInfEvento& tomado = retorno.retEvento.New().RetInfEvento;
      tomado = ri;
      tomado.XML = ProcEvento(proc.XML);
      fTextoEvento = tipo == teCCe ? proc.InfEvento.detEvento.xCorrecao : proc.InfEvento.detEvento.xJust;
      motivo = ri.xMotivo;
      return ri.cStat;
    }
  }
  return 0;
}

TReturnInteger TEmissorVOZaNFe::EnviarEventoRegistrado(TpcnTpEvento tipo, int seq, const QString& texto, bool aceita155) {
  TVOZaNFe& nfe = GetVOZaNFe();
  const QString chave = nfe.NotasFiscais().Items(0).NumID();
  const int codigo = CodigoEvento(tipo);
  fTextoEvento = texto;
  fSeqEvento = seq;
  TEventosNFe eventos(Conector());
  const QString nome = tipo == teCCe ? QString::fromUtf8("a carta de correção %1").arg(seq)
                                     : QStringLiteral("o cancelamento");
  TNFeEnvEvento& servico = nfe.WebServices().EnvEvento();
  TPassosEvento passos;
  passos.NaSefaz = [&](QString& motivo) { return EventoNaSefaz(chave, tipo, seq, aceita155, motivo); };
  passos.Enviar = [&](QString& motivo) {
    QString falha;
    try {
      nfe.EnviarEvento(1);
    } catch (const std::exception& e) {
      falha = MensagemDe(e);
    }
    TRetEventoNFe& retorno = servico.EventoRetorno();
    motivo = falha;
    if (retorno.retEvento.Count() > 0 && servico.cStat == 128) {
      motivo = retorno.retEvento[0].RetInfEvento.xMotivo;
      return retorno.retEvento[0].RetInfEvento.cStat;
    }
    return servico.SemResposta() || servico.cStat <= 0 ? -1 : 0;
  };
  passos.Registra = [aceita155](int cStat) { return EventoRegistrado(cStat, aceita155); };
  // Duplicate (573) or a cancelled note (218): what the authority holds
  // says what came of it.
  passos.JaExiste = [tipo](int cStat) { return cStat == 573 || (tipo == teCancelamento && cStat == 218); };
  passos.Tomar = [&](int cStat, const QString& motivo) {
    const pcnEventoNFe::TRetInfEvento& ri = servico.EventoRetorno().retEvento[0].RetInfEvento;
    return TEventoTomado{fTextoEvento, ri.nProt, ri.XML, EmissorComum::ResultadoEvento(cStat, motivo, aceita155)};
  };
  passos.SemResposta = [&](const QString& motivo) {
    return FalhaInteira(QString::fromUtf8("A SEFAZ não respondeu sobre %1 da chave %2, enviado antes sem resposta%3. "
                                          "Nada foi enviado de novo: o evento continua pendente até a SEFAZ dizer o "
                                          "que tem. Tente outra vez em alguns minutos.")
                            .arg(nome, chave,
                                 motivo.trimmed().isEmpty() ? QString() : QStringLiteral(" (") + motivo.trimmed() + QLatin1Char(')')));
  };
  passos.Recusado = [aceita155](int cStat, const QString& motivo) {
    if (cStat <= 0) return FalhaInteira(motivo.trimmed().isEmpty() ? QStringLiteral("Erro desconhecido") : motivo);
    return EmissorComum::ResultadoEvento(cStat, motivo, aceita155);
  };
  return ::EnviarEventoRegistrado(eventos, chave, codigo, seq, texto, passos);
}

TReturnInteger TEmissorVOZaNFe::CancelarNFe(const QString& motivo) {
  TVOZaNFe& nfe = GetVOZaNFe();
  if (nfe.NotasFiscais().Count() != 1) return FalhaInteira(QStringLiteral("Informe uma NFe para cancelamento"));
  if (motivo.size() < 15)
    return FalhaInteira(
        QString::fromUtf8("O motivo para cancelamento da NFe deve ter no mínimo 15 caracteres."));
  TEventoNFe& eventos = nfe.EventoNFe();
  eventos.Evento.Clear();
  eventos.idLote = 1;
  pcnEventoNFe::TInfEvento& e = eventos.Evento.New().InfEvento;
  e.versaoEvento = QStringLiteral("1.00");
  e.dhEvento = QDateTime::currentDateTime();
  e.tpEvento = teCancelamento;
  e.detEvento.xJust = motivo;
  return EnviarEventoRegistrado(teCancelamento, 1, motivo, true);
}

TReturnInteger TEmissorVOZaNFe::CartaCorrecaoEletronica(int nSeqEvento, const QString& texto) {
  TVOZaNFe& nfe = GetVOZaNFe();
  if (nfe.NotasFiscais().Count() != 1)
    return FalhaInteira(QString::fromUtf8("Informe uma NFe para carta de correção"));
  if (nSeqEvento <= 0)
    return FalhaInteira(QString::fromUtf8("O número seguencial de evento deve ser maior ou igual a um."));
  if (nSeqEvento > kMaximoCartasCorrecao) return FalhaInteira(LimiteCartasCorrecao());
  if (texto.size() < 15 || texto.size() > 1000)
    return FalhaInteira(QString::fromUtf8("O texto deve conter no mínimo 15 e no máximo 1000 caracteres."));
  NotaFiscal& nota = nfe.NotasFiscais().Items(0);
  TEventoNFe& eventos = nfe.EventoNFe();
  eventos.Evento.Clear();
  eventos.idLote = 1;
  pcnEventoNFe::TInfEvento& e = eventos.Evento.New().InfEvento;
  e.versaoEvento = QStringLiteral("1.00");
  e.chNFe = nota.NumID();
  e.CNPJ = nota.NFe().Emit.CNPJCPF;
  e.dhEvento = QDateTime::currentDateTime();
  e.tpEvento = teCCe;
  e.nSeqEvento = nSeqEvento;
  e.detEvento.xCorrecao = texto;
  e.detEvento.SetxCondUso(QString());
  return EnviarEventoRegistrado(teCCe, nSeqEvento, texto, false);
}

TReturnBoolean TEmissorVOZaNFe::InutilizarSequencia(const QString& ACNPJ, const QString& AJustificativa, int AModelo,
                                                    int ASerie, int ANumeroInicial, int ANumeroFinal) {
  TReturnBoolean r;
  r.Mensage = QStringLiteral("Erro desconhecido");
  auto falha = [&r](const char* m) {
    r.Mensage = QString::fromUtf8(m);
    return r;
  };
  if (ACNPJ.isEmpty()) return falha("Informe o CNPJ.");
  if (AJustificativa.isEmpty()) return falha("Informe a Justificativa.");
  if (AModelo <= 54) return falha("Informe o Modelo.");
  if (ASerie < 0) return falha("Informe a Série.");
  if (ANumeroInicial <= 0 || ANumeroFinal <= 0)
    return falha(ANumeroInicial > 0 ? "Informe o número final." : "Informe o número inicial.");
  TNFeInutilizacao& s = GetVOZaNFe().WebServices().Inutilizacao();
  s.CNPJ = ACNPJ;
  s.SetJustificativa(AJustificativa);
  s.Ano = QDate::currentDate().year() % 100;
  s.Modelo = AModelo;
  s.Serie = ASerie;
  s.NumeroInicial = ANumeroInicial;
  s.NumeroFinal = ANumeroFinal;
  fInutSemResposta = false;
  fInutProtocolo.clear();
  fInutXML.clear();
  QString erro;
  try {
    r.Value = s.Executar();
  } catch (const std::exception& e) {
    r.Value = false;
    erro = MensagemDe(e);
  }
  // Voided, or the authority says the range is voided already (563, 256):
  // its processed voiding is stored.
  if (r.Value || s.cStat == 563 || s.cStat == 256) {
    r.Value = true;
    r.HasError = false;
    r.Mensage = s.cStat == 102 ? QString() : QString::number(s.cStat) + QStringLiteral(" - ") + s.xMotivo;
    fInutProtocolo = s.Protocolo;
    fInutXML = s.XML_ProcInutNFe;
    if (!fInutXML.isEmpty()) {
      const QString arquivo = CaminhoInutilizacao(s.ID, AModelo);
      QDir().mkpath(QFileInfo(arquivo).path());
      GravarArquivoInteiro(arquivo, fInutXML.toUtf8());
    }
    return r;
  }
  r.HasError = true;
  if (s.SemResposta() || s.cStat <= 0) {
    fInutSemResposta = true;
    r.Mensage = QString::fromUtf8("A SEFAZ não respondeu à inutilização dos números %1 a %2 (%3). Esses números ficam "
                                  "reservados e nenhuma nota os usa: inutilize a mesma faixa outra vez para confirmar.")
                    .arg(ANumeroInicial)
                    .arg(ANumeroFinal)
                    .arg(erro.trimmed().isEmpty() ? s.Msg.trimmed() : erro.trimmed());
    return r;
  }
  r.Mensage = s.xMotivo.trimmed().isEmpty() ? erro : s.xMotivo;
  return r;
}

TReturnBoolean TEmissorVOZaNFe::ConsultaServico() {
  TReturnBoolean r;
  TNFeStatusServico& s = GetVOZaNFe().WebServices().StatusServico();
  try {
    r.Value = s.Executar();
    r.HasError = !r.Value;
    if (r.HasError) r.Mensage = s.xMotivo;
  } catch (const EVOZaDFeException& e) {
    r.HasError = true;
    r.Mensage = e.Message();
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
  return r;
}

// ---- factory ----

TEmissorNFe& TEmissorNFeFactory::GetEmissorNFe(uEmissorNFe::TTipoVendaXML TipoVenda, QSqlDatabase Conector,
                                               uEmissorNFe::TTipoOperacao TipoOperacao) {
  return EmissorComum::Escolher<TEmissorNFe>(
      Conector, QStringLiteral("TEmissorNFeFactory.GetEmissorNFe: "), [&](int emissor) -> TEmissorNFe& {
        switch (emissor) {
          case 0: return TEmissorVOZaNFe::GetInstance(TipoVenda, Conector, TipoOperacao);
          case 1: return TEmissorUniNFe::GetInstance(TipoVenda, Conector, TipoOperacao);
          case 2: return TEmissorVOZaMonitor::GetInstance(TipoVenda, Conector, TipoOperacao);
          default: EmissorComum::EmissorInvalido(emissor);
        }
      });
}
