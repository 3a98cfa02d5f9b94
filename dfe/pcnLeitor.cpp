#include "dfe/pcnLeitor.h"

#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QFile>
#include <QtCore/QStringDecoder>

namespace {

constexpr int kNiveis = 11;

int ParteData(const QString& raw, int inicio, int tamanho, const QString& tag) {
  bool ok = false;
  const int v = raw.mid(inicio - 1, tamanho).toInt(&ok, 10);
  if (!ok || raw.size() < inicio - 1 + tamanho)
    throw EVOZaConversaoException(QStringLiteral("Tag <%1> com data ou hora inválida: %2").arg(tag, raw));
  return v;
}

QDate Data(int a, int m, int d, const QString& raw, const QString& tag) {
  const QDate r(a, m, d);
  if (!r.isValid())
    throw EVOZaConversaoException(QStringLiteral("Tag <%1> com data ou hora inválida: %2").arg(tag, raw));
  return r;
}

QTime Hora(int h, int n, int s, const QString& raw, const QString& tag) {
  const QTime r(h, n, s);
  if (!r.isValid())
    throw EVOZaConversaoException(QStringLiteral("Tag <%1> com data ou hora inválida: %2").arg(tag, raw));
  return r;
}

}  // namespace

TLeitor::TLeitor() {
  for (int i = 0; i < kNiveis; ++i) Nivel.append(QString());
}

bool TLeitor::CarregarArquivo(const QString& CaminhoArquivo) {
  QFile f(CaminhoArquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw EVOZaDFeException(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(CaminhoArquivo, f.errorString()));
  const QByteArray bytes = f.readAll();
  QString texto;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    texto = QString::fromUtf8(bytes.mid(3));
  } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    auto dec = QStringDecoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    texto = dec.decode(bytes.mid(2));
  } else {
    texto = AnsiParaTexto(bytes);
  }
  texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);
  Arquivo = bytes.isEmpty() ? QString() : texto.replace(QLatin1Char('\n'), QLatin1String("\r\n")) + QLatin1String("\r\n");
  return true;
}

bool TLeitor::CarregarArquivo(QIODevice& Stream) {
  if (Stream.isSequential() == false) Stream.seek(0);
  Arquivo = QString::fromUtf8(Stream.readAll());
  return true;
}

QString TLeitor::rExtrai(int nivel, const QString& TagInicio, const QString& TagFim, int item) {
  if (nivel < 1 || nivel >= kNiveis)
    throw EVOZaDFeException(QStringLiteral("TLeitor.rExtrai: nível %1 fora da faixa de 1 a 10").arg(nivel));
  const QString inicio = TagInicio.trimmed();
  QString fim = TagFim.trimmed();
  if (fim.isEmpty()) fim = inicio;
  Nivel[0] = Arquivo;
  QString texto = Nivel[nivel - 1];
  Grupo.clear();

  const QString fecha = QStringLiteral("</") + fim + QLatin1Char('>');
  const QString fechaPrefixo = QStringLiteral("</") + fim + QLatin1Char(':');
  for (int i = 1; i < item; ++i) {
    const qsizetype p = texto.indexOf(fecha);
    if (p < 0) return QString();
    texto = texto.mid(p + fecha.size());
  }
  // The end of the wanted group, by either form of the closing tag.
  auto acharFim = [&](const QString& s, qsizetype de, qsizetype& tamanho) {
    qsizetype p = s.indexOf(fecha, de);
    tamanho = fecha.size();
    if (p < 0) {
      p = s.indexOf(fechaPrefixo, de);
      tamanho = fechaPrefixo.size();
    }
    return p;
  };
  qsizetype tam = 0;
  qsizetype pFim = acharFim(texto, 0, tam);
  if (pFim < 0) return QString();
  texto.truncate(pFim + tam);

  qsizetype pIni = texto.indexOf(QLatin1Char('<') + inicio + QLatin1Char('>'));
  if (pIni < 0) pIni = texto.indexOf(QLatin1Char('<') + inicio + QLatin1Char(' '));
  if (pIni < 0) pIni = texto.indexOf(QLatin1Char('<') + inicio + QLatin1Char(':'));
  if (pIni < 0) return QString();

  pFim = acharFim(texto, pIni, tam);
  if (pFim < 0) return QString();
  QString grupo = texto.mid(pIni, pFim + tam - pIni);
  while (!grupo.isEmpty() && grupo.back().isSpace()) grupo.chop(1);
  Nivel[nivel] = grupo;
  Grupo = grupo;
  return grupo;
}

QVariant TLeitor::rCampo(TpcnTipoCampo Tipo, const QString& TAG, const QString& TAGparada) {
  const QString tag = TAG.trimmed().toUpper();
  const QString grupo = Grupo.toUpper();
  const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
  const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
  QString raw;
  const qsizetype pIni = grupo.indexOf(abre);
  bool ler = pIni >= 0;
  if (ler && !TAGparada.trimmed().isEmpty()) {
    const qsizetype pParada = grupo.indexOf(QLatin1Char('<') + TAGparada.trimmed().toUpper() + QLatin1Char('>'));
    ler = pParada < 0 || pParada >= pIni;
  }
  if (ler) {
    const qsizetype pFim = grupo.indexOf(fecha, pIni + abre.size());
    if (pFim >= 0) raw = Grupo.mid(pIni + abre.size(), pFim - pIni - abre.size()).trimmed();
  }

  if (Tipo == tcStr) return DecodificarEntidadesXML(raw);
  if (Tipo == tcEsp) return raw;
  if (raw.isEmpty()) return QVariant(0);
  switch (Tipo) {
    case tcInt: {
      bool ok = false;
      const qlonglong v = SomenteNumeros(raw).toLongLong(&ok);
      return ok ? QVariant(v) : QVariant(0);
    }
    case tcDe2: case tcDe3: case tcDe4: case tcDe6: case tcDe10:
      return TextoParaFloatDef(raw, 0);
    case tcDat:
      return Data(ParteData(raw, 1, 4, tag), ParteData(raw, 6, 2, tag), ParteData(raw, 9, 2, tag), raw, tag);
    case tcDatCFe:
      return Data(ParteData(raw, 1, 4, tag), ParteData(raw, 5, 2, tag), ParteData(raw, 7, 2, tag), raw, tag);
    case tcDatVcto:
      return Data(ParteData(raw, 7, 4, tag), ParteData(raw, 4, 2, tag), ParteData(raw, 1, 2, tag), raw, tag);
    case tcDatHor:
      if (raw.contains(QLatin1Char('/')))
        return QDateTime(
            Data(ParteData(raw, 7, 4, tag), ParteData(raw, 4, 2, tag), ParteData(raw, 1, 2, tag), raw, tag),
            Hora(ParteData(raw, 12, 2, tag), ParteData(raw, 15, 2, tag), ParteData(raw, 18, 2, tag), raw, tag));
      return QDateTime(
          Data(ParteData(raw, 1, 4, tag), ParteData(raw, 6, 2, tag), ParteData(raw, 9, 2, tag), raw, tag),
          Hora(ParteData(raw, 12, 2, tag), ParteData(raw, 15, 2, tag), ParteData(raw, 18, 2, tag), raw, tag));
    case tcHor:
      return Hora(ParteData(raw, 1, 2, tag), ParteData(raw, 4, 2, tag), ParteData(raw, 7, 2, tag), raw, tag);
    case tcHorCFe:
      return Hora(ParteData(raw, 1, 2, tag), ParteData(raw, 3, 2, tag), ParteData(raw, 5, 2, tag), raw, tag);
    case tcDatHorCFe:
      return QDateTime(
          Data(ParteData(raw, 1, 4, tag), ParteData(raw, 5, 2, tag), ParteData(raw, 7, 2, tag), raw, tag),
          Hora(ParteData(raw, 9, 2, tag), ParteData(raw, 11, 2, tag), ParteData(raw, 13, 2, tag), raw, tag));
    default:
      throw EVOZaDFeException(QStringLiteral("Tag <") + tag + QStringLiteral("> com conteúdo inválido. ") + raw);
  }
}

QString TLeitor::rCampoCNPJCPF(const QString& TAGparada) {
  const QString cnpj = rCampo(tcStr, QStringLiteral("CNPJ"), TAGparada).toString();
  if (!cnpj.trimmed().isEmpty()) return cnpj;
  return rCampo(tcStr, QStringLiteral("CPF"), TAGparada).toString();
}

QVariant TLeitor::rAtributo(const QString& Atributo, const QString& Tag) {
  const QString atributo = Atributo.trimmed();
  if (atributo.isEmpty()) return QString();
  const QString tag = Tag.trimmed();
  auto achar = [&](qsizetype de, QString& chave) {
    if (atributo.endsWith(QLatin1Char('='))) {
      chave = atributo;
      return Grupo.indexOf(chave, de);
    }
    chave = atributo + QLatin1Char('=');
    qsizetype p = Grupo.indexOf(chave, de);
    if (p < 0) {
      chave = atributo + QLatin1Char(' ');
      p = Grupo.indexOf(chave, de);
    }
    return p;
  };
  QString chave;
  qsizetype p = achar(0, chave);
  if (!tag.isEmpty()) {
    const qsizetype pTag = Grupo.indexOf(tag);
    if (pTag >= 0 && p < pTag) p = achar(pTag, chave);
  }
  if (p < 0) return QString();
  const QString resto = Grupo.mid(p + chave.size()).trimmed();
  const qsizetype dupla = resto.indexOf(QLatin1Char('"'));
  const qsizetype simples = resto.indexOf(QLatin1Char('\''));
  qsizetype q;
  if (dupla < 0) q = simples;
  else if (simples < 0) q = dupla;
  else q = std::min(dupla, simples);
  if (q < 0) return QString();
  const QChar aspa = resto[q];
  qsizetype ini = q + 1;
  while (ini < resto.size() && resto[ini] == QLatin1Char(' ')) ++ini;
  const qsizetype fim = resto.indexOf(aspa, ini);
  if (fim < 0 || fim == ini) return QString();
  return DecodificarEntidadesXML(resto.mid(ini, fim - ini));
}

int TLeitor::PosLast(const QString& SubStr, const QString& S) {
  int ultimo = 0;
  int p = PosAPartir(SubStr, S, 1);
  while (p > 0) {
    ultimo = p;
    p = PosAPartir(SubStr, S, p + 1);
  }
  return ultimo;
}
