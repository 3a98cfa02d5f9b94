#include "sat/uSatIntegradorStatus.h"

#include "core/UString.h"
#include "core/uSysErrors.h"
#include "voza/base/Exception.h"

namespace {

const QString& Campo(const QStringList& Campos, int i) {
  if (i < 0 || i >= Campos.size())
    throw EArgumentOutOfRangeException(
        QStringLiteral("List index out of bounds (%1). List has %2 items.").arg(i).arg(Campos.size()));
  return Campos[i];
}

int Inteiro(const QStringList& Campos, int i) {
  const QString& t = Campo(Campos, i);
  bool ok = false;
  const int v = t.trimmed().toInt(&ok);
  if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(t));
  return v;
}

QString Base64Utf8(const QString& t) { return QString::fromUtf8(QByteArray::fromBase64(t.trimmed().toLatin1())); }

void SemResposta(TResposta& r) {
  if (r.CodigoDeRetorno == 0) r.MensagemRetorno = QStringLiteral("Sem resposta do Integrador.");
}

template <class F>
auto Ler(const char* prefixo, F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const std::exception& e) {
    throw Exception(QString::fromLatin1(prefixo) + QLatin1Char('\r') + MensagemDe(e));
  }
}

TSatEstadoOperacao TextoParaEstadoOperacao(const QString& t) {
  bool ok = false;
  const int v = t.trimmed().toInt(&ok);
  if (ok && v >= 0 && v <= 4) return static_cast<TSatEstadoOperacao>(v);
  return TSatEstadoOperacao::sepDESBLOQUEADO;
}

TSatNivelBateria TextoParaNivelBateria(const QString& t) {
  if (t.contains(QLatin1String("BAIXO"))) return TSatNivelBateria::snbBAIXO;
  if (t.contains(QLatin1String("MEDIO"))) return TSatNivelBateria::snbMEDIO;
  return TSatNivelBateria::snbALTO;
}

TSatStatusLan TextoParaStatusLan(const QString& t) {
  return t.contains(QLatin1String("NAO CONECTADO")) ? TSatStatusLan::sslNAO_CONECTADO : TSatStatusLan::sslCONECTADO;
}

// An empty field is the zero date.
QDateTime Data(const QString& t) {
  if (t.trimmed().isEmpty()) return QDateTime();
  const QDate d = TextoParaData(QStringLiteral("yyyymmdd"), t.trimmed());
  return d.isValid() ? d.startOfDay() : QDateTime();
}

QDateTime DataHora(const QString& t) {
  if (t.trimmed().isEmpty()) return QDateTime();
  return UString::TextoParaDataHora(QStringLiteral("yyyymmddhhnnss"), t.trimmed());
}

}  // namespace

TResposta TSatIntegradorStatus::RetornoPadrao(const QStringList& Campos) {
  return Ler("TSatIntegradorStatus.RetornoConsultaSAT: ", [&] {
    TResposta r;
    if (Campos.size() > 1) {
      r.NumeroSessao = Inteiro(Campos, 0);
      r.CodigoDeRetorno = Inteiro(Campos, 1);
      r.MensagemRetorno = Campo(Campos, 2);
      r.RetornoLst = Campos;
    }
    SemResposta(r);
    return r;
  });
}

TResposta TSatIntegradorStatus::RetornoVendaCancelamento(const QStringList& Campos) {
  return Ler("TSatIntegradorStatus.RetornoVendaCancelamento: ", [&] {
    TResposta r;
    if (Campos.size() > 1) {
      const QString& codigo = Campo(Campos, 1);
      if (codigo.contains(QLatin1String("07000")) || codigo.contains(QLatin1String("06000")))
        r.Dados = Base64Utf8(Campo(Campos, 6));
      r.CodigoDeRetorno = Inteiro(Campos, 1);
      r.CodigoDeErro = Inteiro(Campos, 2);
      r.MensagemRetorno = Campo(Campos, 3);
      r.NumeroSessao = Inteiro(Campos, 0);
      r.RetornoLst = Campos;
    }
    SemResposta(r);
    return r;
  });
}

TResposta TSatIntegradorStatus::RetornoExtrairLog(const QStringList& Campos) {
  return Ler("TSatIntegradorStatus.RetornoVendaCancelamento: ", [&] {
    TResposta r;
    if (Campos.size() > 1) {
      if (Campo(Campos, 1).contains(QLatin1String("15000"))) r.Dados = Base64Utf8(Campo(Campos, 5));
      r.CodigoDeRetorno = Inteiro(Campos, 1);
      r.MensagemRetorno = Campo(Campos, 2);
      r.NumeroSessao = Inteiro(Campos, 0);
      r.RetornoLst = Campos;
    }
    SemResposta(r);
    return r;
  });
}

TSatStatus TSatIntegradorStatus::RetornoStatusOperacional(const QStringList& Campos) {
  return Ler("TSatIntegradorStatus.RetornoStatusOperacional: ", [&] {
    if (Campos.size() < 28) return TSatStatus();
    return TSatStatus(Campos[5], Campos[8], TextoParaStatusLan(Campos[13]), TextoParaNivelBateria(Campos[14]),
                      Campos[15], Campos[16], DataHora(Campos[17]), Campos[18], Campos[19], Campos[20], Campos[21],
                      Campos[22], DataHora(Campos[23]), DataHora(Campos[24]), Data(Campos[25]), Data(Campos[26]),
                      TextoParaEstadoOperacao(Campos[27]));
  });
}
