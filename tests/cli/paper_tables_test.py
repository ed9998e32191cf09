#!/usr/bin/python3
"""The tables for a paper that tandelo-calc writes (--format docx, odt, latex, html, markdown),
each read back by a reader that knows nothing of how they were written: Word by python-docx,
OpenDocument by its XML, HTML by Python's html.parser, LaTeX by its table rows, Markdown by its
pipes. Every reader must find the cells the JSON report of the same analysis gives, worded as
APA style asks, and the same number, title and note.

    paper_tables_test.py TANDELO_CALC DATA_FOLDER README
"""

import csv
import html.parser
import io
import json
import math
import os
import random
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zipfile

import docx
from docx.enum.section import WD_ORIENT
from docx.oxml.ns import qn

CALC = sys.argv[1] if len(sys.argv) > 1 else 'tandelo-calc'
DATA = sys.argv[2] if len(sys.argv) > 2 else 'data'
README = sys.argv[3] if len(sys.argv) > 3 else 'README.md'
FORMATS = ['docx', 'odt', 'latex', 'html', 'markdown']
MINUS = '\u2212'
DASH = '\u2014'


def run(*args, folder=None):
    done = subprocess.run([os.path.abspath(CALC), *args], capture_output=True, check=False, cwd=folder)
    if done.returncode != 0:
        raise AssertionError(f'tandelo-calc {" ".join(args)} ended with {done.returncode}: {done.stderr.decode()}')
    return done.stdout


# --- the figures as APA style prints them, worked out here from the JSON report -----------

def apa(value, decimals, up_to_one=True):
    if value is None or not math.isfinite(value):
        return DASH
    digits = f'{abs(value):.{decimals}f}'
    zero = set(digits) <= set('0.')
    if up_to_one and digits.startswith('0.'):
        digits = digits[1:]
    return MINUS + digits if value < 0 and not zero else digits


def apa_p(p, decimals):
    if p is None or not math.isfinite(p):
        return DASH
    if p < 0.001:
        return '< .001'
    return apa(p, 3 if p < 0.01 else decimals)


def plain(text):
    return (text, False)


def verdict(text):
    """The verdict as a table's cell has room for it."""
    return 'fair' if text == 'fair similarity' else text


# --- readers: each gives {'number', 'title', 'header': [[text]], 'body': [[(text, bold)]], 'note'}
# with a cell across columns as its text followed by empty cells ---------------------------

def read_docx(data):
    document = docx.Document(io.BytesIO(data))
    paragraphs = [p.text for p in document.paragraphs if p.text.strip()]
    tables = []
    for k, table in enumerate(document.tables):
        rows = []
        for row in table.rows:
            cells, seen = [], None
            for cell in row.cells:  # a merged cell repeats across its columns
                if cell._tc is seen:
                    cells.append(('', False))
                    continue
                seen = cell._tc
                bold = any(run.bold for p in cell.paragraphs for run in p.runs if run.text.strip())
                cells.append((cell.text, bold))
            header = row._tr.trPr is not None and row._tr.trPr.find(qn('w:tblHeader')) is not None
            rows.append((header, cells))
        tables.append({
            'number': paragraphs[3 * k], 'title': paragraphs[3 * k + 1], 'note': paragraphs[3 * k + 2],
            'header': [[text for text, _ in cells] for header, cells in rows if header],
            'body': [cells for header, cells in rows if not header],
        })
    landscape = document.sections[0].orientation == WD_ORIENT.LANDSCAPE
    return tables, landscape


ODF = {
    'office': 'urn:oasis:names:tc:opendocument:xmlns:office:1.0',
    'style': 'urn:oasis:names:tc:opendocument:xmlns:style:1.0',
    'text': 'urn:oasis:names:tc:opendocument:xmlns:text:1.0',
    'table': 'urn:oasis:names:tc:opendocument:xmlns:table:1.0',
    'fo': 'urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0',
}


def odf(name):
    prefix, local = name.split(':')
    return f'{{{ODF[prefix]}}}{local}'


def odf_text(element, bold_styles, bold=False):
    """The text of a paragraph or span, its blanks as ODF marks them; whether any is bold."""
    parts, any_bold = [element.text or ''], False
    if bold and (element.text or '').strip():
        any_bold = True
    for child in element:
        if child.tag == odf('text:s'):
            parts.append(' ' * int(child.get(odf('text:c'), '1')))
        elif child.tag == odf('text:tab'):
            parts.append('\t')
        elif child.tag == odf('text:line-break'):
            parts.append('\n')
        elif child.tag == odf('text:span'):
            text, child_bold = odf_text(child, bold_styles, child.get(odf('text:style-name')) in bold_styles)
            parts.append(text)
            any_bold = any_bold or child_bold
        parts.append(child.tail or '')
    return ''.join(parts), any_bold


def read_odt(data):
    package = zipfile.ZipFile(io.BytesIO(data))
    assert package.namelist()[0] == 'mimetype' and package.getinfo('mimetype').compress_type == zipfile.ZIP_STORED
    assert package.read('mimetype') == b'application/vnd.oasis.opendocument.text'
    content = ET.fromstring(package.read('content.xml'))
    bold_styles = {s.get(odf('style:name')) for s in content.iter(odf('style:style'))
                   if any(p.get(odf('fo:font-weight')) == 'bold' for p in s.iter(odf('style:text-properties')))}
    text = content.find(f'{odf("office:body")}/{odf("office:text")}')
    tables, paragraphs = [], []
    for element in text:
        if element.tag == odf('text:p'):
            paragraphs.append(odf_text(element, bold_styles)[0])
        elif element.tag == odf('table:table'):
            def rows_of(parent):
                rows = []
                for row in parent.findall(odf('table:table-row')):
                    cells = []
                    for cell in row:
                        if cell.tag == odf('table:covered-table-cell'):
                            cells.append(('', False))
                        elif cell.tag == odf('table:table-cell'):
                            found = [odf_text(p, bold_styles) for p in cell.findall(odf('text:p'))]
                            cells.append(('\n'.join(t for t, _ in found), any(b for _, b in found)))
                    rows.append(cells)
                return rows
            header = rows_of(element.find(odf('table:table-header-rows')))
            tables.append({'header': [[t for t, _ in cells] for cells in header], 'body': rows_of(element)})
    for k, table in enumerate(tables):
        table.update(number=paragraphs[3 * k], title=paragraphs[3 * k + 1], note=paragraphs[3 * k + 2])
    styles = ET.fromstring(package.read('styles.xml'))
    orientation = next(styles.iter(odf('style:page-layout-properties'))).get(odf('style:print-orientation'))
    return tables, orientation == 'landscape'


class HtmlTables(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.tables, self.page_css, self.notes = [], '', []
        self.cell = self.row = self.part = self.caption = self.note = None
        self.bold = 0
        self.in_style = False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == 'table':
            self.tables.append({'header': [], 'body': [], 'caption': []})
        elif tag in ('thead', 'tbody'):
            self.part = tag
        elif tag == 'tr':
            self.row = []
        elif tag in ('td', 'th'):
            self.cell = ['', False, int(attrs.get('colspan', '1'))]
        elif tag == 'b':
            self.bold += 1
        elif tag == 'caption':
            self.caption = []
        elif tag == 'p' and attrs.get('class') == 'note':
            self.note = ''
        elif tag == 'style':
            self.in_style = True
        if self.caption is not None and tag in ('b', 'i'):
            self.caption.append('')

    def handle_endtag(self, tag):
        if tag in ('td', 'th'):
            text, bold, span = self.cell
            self.row.append((text, bold))
            self.row.extend([('', False)] * (span - 1))
            self.cell = None
        elif tag == 'tr':
            table = self.tables[-1]
            if self.part == 'thead':
                table['header'].append([text for text, _ in self.row])
            else:
                table['body'].append(self.row)
        elif tag == 'b':
            self.bold -= 1
        elif tag == 'caption':
            self.tables[-1]['number'], self.tables[-1]['title'] = self.caption
            self.caption = None
        elif tag == 'p' and self.note is not None:
            self.tables[-1]['note'] = self.note
            self.note = None
        elif tag == 'style':
            self.in_style = False

    def handle_data(self, data):
        if self.in_style:
            self.page_css += data
        elif self.cell is not None:
            self.cell[0] += data
            if self.bold and data.strip():
                self.cell[1] = True
        elif self.caption is not None:
            self.caption[-1] += data
        elif self.note is not None:
            self.note += data


def read_html(data):
    parser = HtmlTables()
    parser.feed(data.decode('utf-8'))
    parser.close()
    return parser.tables, 'landscape' in re.search(r'@page\s*{[^}]*}', parser.page_css).group(0)


LATEX_SPELLINGS = [
    ('\\textbackslash{}', '\\'), ('\\textasciicircum{}', '^'), ('\\textasciitilde{}', '~'),
    ('\\textsuperscript{2}', '\u00b2'), ('$\\chi$', '\u03c7'), ('$\\leq$', '\u2264'), ('$-$', MINUS),
    ('---', DASH), ('--', '\u2013'), ('``', '\u201c'), ("''", '\u201d'), ('\\{', '{'), ('\\}', '}'), ('\\#', '#'), ('\\$', '$'), ('\\%', '%'),
    ('\\&', '&'), ('\\_', '_'),
]


def latex_argument(text, at):
    """The text of the brace group that opens at text[at], and the index after it."""
    assert text[at] == '{', text[at:]
    depth, k = 0, at
    while True:
        if text[k] == '\\':
            k += 2
            continue
        depth += {'{': 1, '}': -1}.get(text[k], 0)
        k += 1
        if depth == 0:
            return text[at + 1:k - 1], k


def latex_plain(text):
    """A cell's or a note's LaTeX as text, and whether any of it is bold."""
    bold = False
    out, k = '', 0
    while k < len(text):
        for command in ('\\textbf', '\\textit'):
            if text.startswith(command + '{', k):
                inner, k = latex_argument(text, k + len(command))
                inner_text, inner_bold = latex_plain(inner)
                out += inner_text
                bold = bold or command == '\\textbf' or inner_bold
                break
        else:
            for spelt, character in LATEX_SPELLINGS:
                if text.startswith(spelt, k):
                    out += character
                    k += len(spelt)
                    break
            else:
                if text.startswith('{}', k):
                    k += 2
                else:
                    out += text[k]
                    k += 1
    return out, bold


def latex_cells(line):
    """The cells of one row (without its \\\\), \\multicolumn spread over its columns."""
    assert line.endswith(' \\\\'), line
    line = line[:-3]
    cells, current, depth, k = [], '', 0, 0
    while k < len(line):
        if line[k] == '\\':
            current += line[k:k + 2]
            k += 2
            continue
        depth += {'{': 1, '}': -1}.get(line[k], 0)
        if line[k] == '&' and depth == 0:
            cells.append(current.strip())
            current = ''
        else:
            current += line[k]
        k += 1
    cells.append(current.strip())
    spread = []
    for cell in cells:
        if cell.startswith('\\multicolumn{'):
            span, after = latex_argument(cell, len('\\multicolumn'))
            _, after = latex_argument(cell, after)
            inner, _ = latex_argument(cell, after)
            spread.append(latex_plain(inner))
            spread.extend([('', False)] * (int(span) - 1))
        else:
            spread.append(latex_plain(cell))
    return spread


def read_latex(data):
    text = data.decode('utf-8')
    tables = []
    for match in re.finditer(r'\\setcounter\{table\}\{(\d+)\}.*?\\begin\{longtable\}.*?\n(.*?)\\end\{longtable\}\n'
                             r'(?:\\noindent\\textit\{Note\.\} (.*?)\\par\n)?', text, re.S):
        lines = match.group(2).split('\n')
        caption = lines[0]
        title = latex_plain(latex_argument(caption, len('\\caption'))[0])[0]
        first = lines.index('\\toprule')
        header = [[t for t, _ in latex_cells(line)] for line in lines[first + 1:lines.index('\\midrule')]]
        body = [latex_cells(line) for line in lines[lines.index('\\endhead') + 1:lines.index('\\bottomrule')]]
        tables.append({'number': f'Table {int(match.group(1)) + 1}', 'title': title, 'header': header, 'body': body,
                       'note': 'Note. ' + latex_plain(match.group(3))[0]})
    return tables, '\\begin{landscape}' in text


def markdown_plain(cell):
    bold = cell.startswith('**') and cell.endswith('**') and len(cell) > 4
    if bold:
        cell = cell[2:-2]
    out, k = '', 0
    while k < len(cell):
        if cell[k] == '\\':
            out += cell[k + 1]
            k += 2
        elif cell[k] == '*':
            k += 1
        else:
            out += cell[k]
            k += 1
    return out, bold


def markdown_cells(line):
    cells = re.split(r'(?<!\\)\|', line.strip())[1:-1]
    return [markdown_plain(cell.strip()) for cell in cells]


def read_markdown(data):
    tables = []
    for block in re.split(r'\n(?=\*\*Table )', data.decode('utf-8')):
        lines = block.strip('\n').split('\n')
        rows = [line for line in lines if line.startswith('|')]
        note = [line for line in lines if line.startswith('*Note.*')]
        tables.append({
            'number': markdown_plain(lines[0])[0], 'title': markdown_plain(lines[2])[0],
            'header': [[t for t, _ in markdown_cells(rows[0])]], 'body': [markdown_cells(r) for r in rows[2:]],
            'note': markdown_plain(note[0])[0] if note else '',
        })
    return tables, None


READERS = {'docx': read_docx, 'odt': read_odt, 'latex': read_latex, 'html': read_html, 'markdown': read_markdown}


def spread(header):
    """Header rows given as (text, span) cells, each spread over its columns as readers give it."""
    return [[text for cell, span in row for text in [cell] + [''] * (span - 1)] for row in header]


def joined(header):
    """The header's rows as a pipe table has them: each column's headings one after another."""
    columns = [''] * sum(span for _, span in header[-1])
    for row in header:
        column = 0
        for text, span in row:
            for c in range(column, column + span):
                columns[c] = (columns[c] + ' ' + text).strip()
            column += span
    return [columns]


def with_text_only(note):
    return re.sub(r'\s+', ' ', note).strip()


class PaperTablesTest(unittest.TestCase):
    maxDiff = None

    def read_all(self, *args):
        """Each format's tables and page orientation, after checking the readers agree on the
        number, title and note."""
        found = {}
        for form in FORMATS:
            tables, landscape = READERS[form](run(*args, '--format', form))
            found[form] = (tables, landscape)
        first = found['docx'][0]
        for form in FORMATS:
            tables = found[form][0]
            self.assertEqual(len(tables), len(first), form)
            for k, table in enumerate(tables):
                self.assertEqual(table['number'], first[k]['number'], form)
                self.assertEqual(table['title'], first[k]['title'], form)
                self.assertEqual(with_text_only(table['note']), with_text_only(first[k]['note']), form)
        return found

    def check_cells(self, found, header, body, table=0):
        """header: rows of (text, span) cells."""
        for form, (tables, _) in found.items():
            with self.subTest(form=form):
                expected_header = joined(header) if form == 'markdown' else spread(header)
                self.assertEqual(tables[table]['header'], expected_header)
                self.assertEqual(tables[table]['body'], body)

    # --- table (1) ---------------------------------------------------------------------

    def write_solution(self, folder, name, variables, factors, loadings):
        path = os.path.join(folder, name)
        with open(path, 'w', newline='', encoding='utf-8') as file:
            writer = csv.writer(file)
            writer.writerow([''] + factors)
            for v, variable in enumerate(variables):
                writer.writerow([variable] + [repr(loadings[v][f]) for f in range(len(factors))])
        return path

    def comparison_cells(self, report, a, b, cutoff, decimals, rotated=None):
        """The body of table (1) from the JSON report and the loadings given (rotated B where
        B was rotated)."""
        names_a = report['factors_a']
        names_b = report['factors_b']
        body = []
        for v, variable in enumerate(a['variables']):
            row = [plain(variable)]
            for pair in report['matched']:
                x = a['loadings'][v][names_a.index(pair['a'])]
                if rotated is None:
                    y = b['loadings'][b['variables'].index(variable)][names_b.index(pair['b'])]
                    y = -y if pair['reflected'] else y
                else:
                    y = rotated['loadings'][rotated['variables'].index(variable)][names_b.index(pair['b'])]
                row += [(apa(x, decimals), abs(x) >= cutoff), (apa(y, decimals), abs(y) >= cutoff)]
            body.append(row)

        def pair_row(label, figure):
            row = [plain(label)]
            for pair in report['matched']:
                row += [plain(figure(pair)), plain('')]
            return row
        body.append(pair_row('rc', lambda p: apa(p['rc'], decimals)))
        if report['chi_square_computed']:
            body.append(pair_row('\u03c7\u00b2(1)', lambda p: apa(p['chi_square'], decimals, False)))
            body.append(pair_row('p', lambda p: apa_p(p['p_exact'], decimals)))
        body.append(pair_row('s', lambda p: apa(p['s'], decimals)))
        body.append(pair_row('Verdict', lambda p: verdict(p['verdict'])))
        if 'rotation' in report:
            rotation = report['rotation']
            whole = len(report['matched']) * 2 - 1
            if 'whole_p_permutation' in rotation:
                body.append(pair_row('p (permuted)', lambda p: apa_p(p['p_permutation'], decimals)))
            body.append([plain('Whole congruence'), plain(apa(rotation['whole_congruence'], decimals))] +
                        [plain('')] * whole)
            if 'whole_p_permutation' in rotation:
                body.append([plain('p (permuted), whole'), plain(apa_p(rotation['whole_p_permutation'], decimals))] +
                            [plain('')] * whole)
            body.append([plain('RMSR'), plain(apa(rotation['rmsr'], decimals))] + [plain('')] * whole)
        return body

    def comparison_header(self, report):
        spanners, headings = [('', 1)], [('Variable', 1)]
        for pair in report['matched']:
            spanners.append((pair['a'] if pair['a'] == pair['b'] else f"{pair['a']} \u2013 {pair['b']}", 2))
            headings += [('A', 1), ('B', 1)]
        return [spanners, headings]

    def test_two_solutions_with_reflection_as_the_json_report(self):
        rng = random.Random(7)
        variables = [f'item {v + 1}' for v in range(9)]
        a = {'variables': variables, 'loadings': [[round(rng.uniform(-0.9, 0.9), 3) for _ in range(3)]
                                                  for _ in variables]}
        # B: A's factors in another order, one mirrored, with noise, and its rows in another order
        order = [2, 0, 1]
        b_rows = [[(-1 if f == 1 else 1) * a['loadings'][v][order[f]] + round(rng.uniform(-0.08, 0.08), 3)
                   for f in range(3)] for v in range(len(variables))]
        shuffled = list(range(len(variables)))
        rng.shuffle(shuffled)
        b = {'variables': [variables[v] for v in shuffled], 'loadings': [b_rows[v] for v in shuffled]}
        with tempfile.TemporaryDirectory() as folder:
            path_a = self.write_solution(folder, 'a.csv', a['variables'], ['Anx', 'Dep', 'Som'], a['loadings'])
            path_b = self.write_solution(folder, 'b.csv', b['variables'], ['F1', 'F2', 'F3'], b['loadings'])
            for decimals in (2, 3):
                args = [path_a, path_b, '--subjects1', '300', '--subjects2', '250', '--salience', '.3',
                        '--decimals', str(decimals)]
                report = json.loads(run('compare', *args, '--format', 'json'))
                self.assertTrue(any(pair['reflected'] for pair in report['matched']))
                found = self.read_all('compare', *args)
                self.check_cells(found, self.comparison_header(report),
                                 self.comparison_cells(report, a, b, 0.3, decimals))
                note = found['html'][0][0]['note']
                self.assertIn('n = 300', note)
                self.assertIn('Lorenzo-Seva & ten Berge, 2006', note)
                self.assertIn('reflected', note)

    def test_rotated_solutions_with_permutations_as_the_json_report(self):
        rng = random.Random(11)
        variables = [f'v{v}' for v in range(12)]
        a = {'variables': variables, 'loadings': [[round(rng.uniform(-0.8, 0.8), 2) for _ in range(3)]
                                                  for _ in variables]}
        b = {'variables': variables, 'loadings': [[x + round(rng.uniform(-0.2, 0.2), 2) for x in row]
                                                  for row in a['loadings']]}
        with tempfile.TemporaryDirectory() as folder:
            path_a = self.write_solution(folder, 'a.csv', variables, ['F1', 'F2', 'F3'], a['loadings'])
            path_b = self.write_solution(folder, 'b.csv', variables, ['F1', 'F2', 'F3'], b['loadings'])
            rotated_path = os.path.join(folder, 'rotated.csv')
            args = [path_a, path_b, '--rotate', 'procrustes', '--permutations', '199', '--salience', '.25']
            report = json.loads(run('compare', *args, '--format', 'json', '--rotated-out', rotated_path))
            with open(rotated_path, encoding='utf-8') as file:
                rows = list(csv.reader(file))[1:]
            rotated = {'variables': [r[0] for r in rows], 'loadings': [[float(x) for x in r[1:]] for r in rows]}
            found = self.read_all('compare', *args)
            self.check_cells(found, self.comparison_header(report),
                             self.comparison_cells(report, a, b, 0.25, 2, rotated))
            self.assertIn('Sch\u00f6nemann, 1966', found['docx'][0][0]['note'])
            self.assertIn('McCrae et al., 1996', found['docx'][0][0]['note'])

    # --- table (2) ---------------------------------------------------------------------

    def group_rows(self, group, decimals, permuted):
        """A group's row of table (2) from its part of the JSON report."""
        row = [plain(group['label'] + (' (target)' if group['is_target'] else '')), plain(str(group['subjects']))]
        for factor in group['factors']:
            row += [plain(apa(factor['rc'], decimals)), plain(verdict(factor['verdict']))]
            if permuted:
                row.append(plain(apa_p(factor['p_permutation'], decimals)))
        row.append(plain(apa(group['whole_congruence'], decimals)))
        if permuted:
            row.append(plain(apa_p(group['whole_p_permutation'], decimals)))
        return row + [plain(apa(group['rmsr'], decimals))]

    def test_many_groups_as_the_json_report(self):
        folder = os.path.join(DATA, 'four_groups')
        files = [os.path.join(folder, f'{name}.csv') for name in ('north', 'south', 'east', 'west')]
        args = ['groups', *files, '--subjects', '210,185,240,160', '--permutations', '999', '--decimals', '3']
        report = json.loads(run(*args, '--format', 'json'))
        factors = report['target']['factors']
        spanners = [('', 1), ('', 1)] + [(name, 3) for name in factors + ['Whole solution']]
        headings = [(text, 1) for text in ['Group', 'n'] + ['rc', 'Verdict', 'p'] * len(factors) + ['rc', 'p', 'RMSR']]
        body = [self.group_rows(group, 3, True) for group in report['groups']]
        found = self.read_all(*args)
        self.check_cells(found, [spanners, headings], body)
        self.assertIn('Gower, 1975', found['odt'][0][0]['note'])

    def test_bootstrapped_groups_give_each_group_its_intervals_as_the_json_report(self):
        """Below each group's figures, the intervals of its rc with each factor and of its whole
        congruence, as the bootstrap in the JSON report gives them; the target's own too."""
        args = ['groups', '--data', os.path.join(DATA, 'efa', 'survey.csv'), '--variables', 'v1-v6',
                '--group-by', 'site', '--factors', '2', '--target', 'north', '--bootstrap', '40', '--level', '.9',
                '--permutations', '19', '--seed', '4']
        for decimals in (2, 3):
            asked = [*args, '--decimals', str(decimals)]
            report = json.loads(run(*asked, '--format', 'json'))
            bootstrap = {group['group']: group for group in report['bootstrap']['groups']}
            self.assertTrue(any(group['failed'] > 0 for group in bootstrap.values()))

            def interval(figures):
                return plain(f"[{apa(figures['rc_low'], decimals)}, {apa(figures['rc_high'], decimals)}]")
            body = []
            for group in report['groups']:
                drawn = bootstrap[group['label']]
                body.append(self.group_rows(group, decimals, True))
                row = [plain('rc 90% CI'), plain('')]
                for factor in drawn['factors']:
                    row += [interval(factor), plain(''), plain('')]  # under rc, not Verdict or p
                body.append(row + [interval(drawn['whole']), plain(''), plain('')])
            factors = report['target']['factors']
            spanners = [('', 1), ('', 1)] + [(name, 3) for name in factors + ['Whole solution']]
            headings = [(text, 1) for text in ['Group', 'n'] + ['rc', 'Verdict', 'p'] * len(factors) +
                        ['rc', 'p', 'RMSR']]
            found = self.read_all(*asked)
            self.check_cells(found, [spanners, headings], body)
            note = with_text_only(found['docx'][0][0]['note'])
            self.assertIn('CI = 90% percentile interval of rc and of the whole congruence over 40 bootstrap '
                          "replicates of each group's cases", note)
            self.assertIn('the 5% and 95% quantiles of the replicates used', note)
            failed = [f"{label}, {drawn['failed']} Heywood case{'s' if drawn['failed'] > 1 else ''}"
                      for label, drawn in bootstrap.items() if drawn['failed'] > 0]
            self.assertTrue(all(drawn['failed_by']['heywood_case'] == drawn['failed'] for drawn in bootstrap.values()))
            self.assertIn(f"Replicates that failed, left out of the intervals: {'; '.join(failed)}.", note)

    # --- table (3) ---------------------------------------------------------------------

    def test_factor_solutions_of_each_group_as_the_json_report(self):
        args = ['efa', os.path.join(DATA, 'efa', 'survey.csv'), '--variables', 'v1-v6', '--group-by', 'sex',
                '--factors', '2', '--salience', '.4']
        report = json.loads(run(*args, '--format', 'json'))
        found = self.read_all(*args)
        for k, group in enumerate(report['groups']):
            factors = group['factors']
            header = [[(text, 1) for text in ['Variable'] + factors + ['h\u00b2', 'u\u00b2']]]
            body = []
            for v, variable in enumerate(group['variables']):
                loadings = group['loadings'][v]
                body.append([plain(variable)] + [(apa(x, 2), abs(x) >= 0.4) for x in loadings] +
                            [plain(apa(group['communalities'][v], 2)), plain(apa(group['uniquenesses'][v], 2))])
            body.append([plain('SS loadings')] + [plain(apa(x, 2, False)) for x in group['ss_loadings']] +
                        [plain(''), plain('')])
            body.append([plain('Proportion of variance')] + [plain(apa(x, 2)) for x in group['proportions']] +
                        [plain(''), plain('')])
            body.append([plain('Factor correlations')] + [plain('')] * (len(factors) + 2))
            for i, name in enumerate(factors):
                body.append([plain(name)] + [plain(apa(group['phi'][i][j], 2) if j < i else DASH if j == i else '')
                                             for j in range(len(factors))] + [plain(''), plain('')])
            self.check_cells(found, header, body, table=k)
            for form, (tables, _) in found.items():
                self.assertEqual(tables[k]['number'], f'Table {k + 1}', form)
                self.assertIn(f"Group {group['label']}", tables[k]['title'], form)
                fit = group['fit']
                self.assertIn(f"\u03c7\u00b2({int(fit['df'])}) = {apa(fit['chi_square'], 2, False)}",
                              tables[k]['note'], form)
                self.assertIn(f"RMSEA = {apa(fit['rmsea'], 2)}", tables[k]['note'], form)

    # --- names, and a large table -------------------------------------------------------

    def test_names_with_markup_and_latex_specials_come_out_as_text(self):
        variables = ['a & b', '50% <b>bold</b>', 'x_1 ^ y~', '\\textbf{z} {}', '*[star]* | $5 #3', '&amp; &#60;']
        factors = ['<i>F</i> & 1', '100% _2_']
        loadings = [[0.7, 0.1], [0.6, -0.2], [0.1, 0.8], [0.2, 0.7], [0.5, 0.5], [-0.4, 0.3]]
        with tempfile.TemporaryDirectory() as folder:
            path_a = self.write_solution(folder, 'a&b%.csv', variables, factors, loadings)
            path_b = self.write_solution(folder, 'b.csv', variables, factors,
                                         [[x * 0.9 for x in row] for row in loadings])
            found = self.read_all('compare', path_a, path_b)
        for form, (tables, _) in found.items():
            with self.subTest(form=form):
                table = tables[0]
                self.assertEqual([row[0][0] for row in table['body'][:len(variables)]], variables)
                spanners = table['header'][0]
                if form == 'markdown':
                    self.assertEqual(spanners[1:], [f'{factors[0]} A', f'{factors[0]} B', f'{factors[1]} A',
                                                    f'{factors[1]} B'])
                else:
                    self.assertEqual([s for s in spanners if s], factors)
                self.assertIn('a&b%.csv', table['note'])

    def test_a_table_of_44_variables_and_22_factors_stays_one_table_on_a_page_turned_sideways(self):
        rng = random.Random(3)
        variables = [f'item{v + 1:02d}' for v in range(44)]
        factors = [f'F{f + 1}' for f in range(22)]
        loadings = [[round(rng.uniform(-0.99, 0.99), 3) for _ in factors] for _ in variables]
        with tempfile.TemporaryDirectory() as folder:
            path_a = self.write_solution(folder, 'a.csv', variables, factors, loadings)
            path_b = self.write_solution(folder, 'b.csv', variables, factors,
                                         [[round(x * 0.95, 3) for x in row] for row in loadings])
            found = self.read_all('compare', path_a, path_b, '--subjects1', '500', '--subjects2', '500')
        for form, (tables, landscape) in found.items():
            with self.subTest(form=form):
                self.assertEqual(len(tables), 1)
                self.assertEqual(len(tables[0]['header'][-1]), 1 + 2 * 22)
                self.assertEqual(len(tables[0]['body']), 44 + 5)
                if landscape is not None:
                    self.assertTrue(landscape)
        # a small table stays upright
        self.assertFalse(read_docx(run('compare', os.path.join(DATA, 'four_groups', 'north.csv'),
                                       os.path.join(DATA, 'four_groups', 'east.csv'), '--format', 'docx'))[1])

    def test_the_readmes_examples_are_what_the_program_writes(self):
        with open(README, encoding='utf-8') as file:
            lines = file.read().split('\n')
        examples = [
            ('    $ tandelo-calc compare north.csv east.csv --subjects1 210 --subjects2 240 --salience .30 \\',
             ['compare', 'north.csv', 'east.csv', '--subjects1', '210', '--subjects2', '240', '--salience', '.30',
              '--format', 'markdown'], 'four_groups'),
            ('    $ tandelo-calc groups --data survey.csv --variables v1-v6 --group-by site --factors 2 \\',
             ['groups', '--data', 'survey.csv', '--variables', 'v1-v6', '--group-by', 'site', '--factors', '2',
              '--bootstrap', '200', '--format', 'markdown'], 'efa'),
        ]
        for first_line, args, folder in examples:
            with self.subTest(command=args[0]):
                start = lines.index(first_line)
                block = []
                for line in lines[start + 2:]:
                    if line and not line.startswith('    '):
                        break
                    block.append(line[4:])
                written = run(*args, folder=os.path.join(DATA, folder)).decode('utf-8')
                self.assertEqual('\n'.join(block).strip('\n'), written.strip('\n'))

if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1])
